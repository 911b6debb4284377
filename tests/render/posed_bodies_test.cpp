// Which looks are drawn as posed bodies: those with clips, and four-legged
// ones without, which step with the ground they cover; what the camera
// cannot see is left out.

#include "render/posed_bodies.h"

#include <gtest/gtest.h>

#include "engine/progress_store.h"
#include "engine/scene.h"
#include "look_parts.h"

namespace {

using engine::Vec3;
using render::Bone;
using render::PosedBodies;

class PosedBodiesTest : public ::testing::Test {
protected:
    engine::GameObject* Body(const std::string& name, std::vector<engine::LookPart> parts) {
        engine::GameObject* o = scene.CreateObject(name);
        o->AddComponent<engine::Look>()->parts = std::move(parts);
        return o;
    }
    PosedBodies::Added Draw(engine::GameObject* o, double time, const render::Frustum* cull = nullptr) {
        render::SceneBatches out;
        const auto& t = o->transform;
        return bodies.Add(*o, *o->GetComponent<engine::Look>(), o->GetComponent<engine::Animation>(),
                          render::Mat4::TRS(t.position(), t.rotation(), {1, 1, 1}), time, cull, out);
    }

    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
    PosedBodies bodies;
};

TEST_F(PosedBodiesTest, ALeggedBodyWithoutClipsStepsWhenItMovesAndStandsWhenItStops) {
    engine::GameObject* mate = Body("mate", rendertest::BearParts());
    engine::GameObject* rock = Body("rock", {rendertest::Part(engine::LookShape::Sphere, {2, 1, 2}, {0, 0.5f, 0})});
    EXPECT_EQ(Draw(rock, 0), PosedBodies::Added::NotABody) << "drawn as it stands";

    const size_t legFL = static_cast<size_t>(Bone::LegFL);
    bool stepped = false;
    for (int frame = 0; frame < 30; ++frame) {
        mate->transform.localPosition = {0, 0, frame * 0.05f};  // 3 units a second
        ASSERT_EQ(Draw(mate, frame / 60.0), PosedBodies::Added::Drawn);
        stepped |= std::abs(bodies.LastPose(*mate)->bones[legFL].euler.x) > 5;
    }
    EXPECT_TRUE(stepped);
    Draw(mate, 0.5);  // it stays where it was
    EXPECT_EQ(bodies.LastPose(*mate)->bones[legFL].euler.x, 0);

    // Behind the camera: neither posed nor drawn.
    render::Frustum view = render::Frustum::Of(render::Mat4::Perspective(60, 1.5f, 0.3f, 100) *
                                               render::Mat4::View({0, 1, 20}, engine::Quat::Euler(0, 0, 0)));
    EXPECT_EQ(Draw(mate, 0.6, &view), PosedBodies::Added::Hidden);
}

}  // namespace
