// Which looks are drawn as posed bodies: those with clips, and four-legged
// ones without, which step with the ground they cover; what the camera
// cannot see is left out.

#include "render/posed_bodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
        return Draw(o, time, out, cull);
    }
    // `out.eye` says where the frame is seen from.
    PosedBodies::Added Draw(engine::GameObject* o, double time, render::SceneBatches& out,
                            const render::Frustum* cull = nullptr) {
        out.Clear();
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

// Copies in a batch set's buckets, all shapes.
size_t CountIn(const std::array<std::vector<render::Instance>, render::kUnitShapeCount>& buckets) {
    size_t n = 0;
    for (const auto& b : buckets) n += b.size();
    return n;
}

// Seen from the origin along +Z through a 60 degree view.
const render::DetailEye kEye{{}, 1 / std::tan(30 * engine::kDeg2Rad)};

TEST_F(PosedBodiesTest, ABodyFewPixelsTallIsCutCoarselyAndOneNearOrFadedKeepsEveryPart) {
    // The bear's parts reach some 2.6 m from its origin: at 40 m its outline
    // is some 40 pixels from its centre, at 80 m some 20, at 200 m some 8.
    engine::GameObject* bear = Body("bear", rendertest::BearParts());
    engine::Look& look = *bear->GetComponent<engine::Look>();
    render::SceneBatches out;
    out.eye = kEye;
    struct Case {
        float distance;
        bool coarse;
        size_t fewestLeftOut, mostLeftOut;
    };
    const Case cases[] = {
        {10, false, 0, 0},
        {40, false, 0, 0},
        // Parts reaching under a pixel go: the nose (and the jaw inside the
        // muzzle) at 80 m, the ears and tail too at 200 m; the body, head,
        // muzzle and legs stay.
        {80, true, 1, 2},
        {200, true, 4, 5},
    };
    double time = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        bear->transform.localPosition = {0, 0, c.distance};
        // Faded, it stands between the camera and the bear: it keeps every
        // part, as it would near the camera, to be faded whole.
        look.fadeAlpha = 0.4f;
        ASSERT_EQ(Draw(bear, time += 0.1, out), PosedBodies::Added::Drawn);
        EXPECT_EQ(CountIn(out.coarsest), 0u);
        const size_t whole = CountIn(out.shapes);
        look.fadeAlpha = 1;
        ASSERT_EQ(Draw(bear, time += 0.1, out), PosedBodies::Added::Drawn);
        const size_t coarse = CountIn(out.coarsest), fine = CountIn(out.shapes);
        EXPECT_EQ(coarse > 0, c.coarse);
        EXPECT_EQ(coarse > 0 ? fine : coarse, 0u) << "all or nothing";
        ASSERT_LE(coarse + fine, whole);
        EXPECT_GE(whole - coarse - fine, c.fewestLeftOut);
        EXPECT_LE(whole - coarse - fine, c.mostLeftOut);
        EXPECT_FALSE(out.toCoarsest);
    }
}

TEST_F(PosedBodiesTest, ABodyFewPixelsTallHoldsItsPoseEveryOtherFrameAndANearOneNever) {
    const size_t legFL = static_cast<size_t>(Bone::LegFL);
    for (float distance : {10.0f, 150.0f}) {
        SCOPED_TRACE(distance);
        engine::GameObject* mate = Body("mate", rendertest::BearParts());
        render::SceneBatches out;
        out.eye = kEye;
        int held = 0, longestHold = 0, run = 0;
        float last = 1e9f, lastMiddle = 0;
        for (int frame = 0; frame < 40; ++frame) {
            mate->transform.localPosition = {0, 0, distance + frame * 0.05f};  // 3 units a second
            ASSERT_EQ(Draw(mate, frame / 60.0, out), PosedBodies::Added::Drawn);
            const float swing = bodies.LastPose(*mate)->bones[legFL].euler.x;
            const bool same = swing == last;
            run = same ? run + 1 : 0;
            held += same;
            longestHold = std::max(longestHold, run);
            last = swing;
            // Held, it is still placed where it stands: every part moves on
            // with it by 0.05.
            float sum = 0;
            size_t count = 0;
            for (const auto* buckets : {&out.shapes, &out.coarsest})
                for (const auto& b : *buckets)
                    for (const render::Instance& i : b) sum += i.model.at(2, 3), ++count;
            ASSERT_GT(count, 0u);
            const float middle = sum / static_cast<float>(count);
            if (same) {
                EXPECT_NEAR(middle - lastMiddle, 0.05f, 1e-3f) << "frame " << frame;
            }
            lastMiddle = middle;
        }
        if (distance < 50) {
            EXPECT_EQ(held, 0);
        } else {
            EXPECT_GE(held, 15);
            EXPECT_EQ(longestHold, 1) << "never two frames running";
        }
    }
}

// Every copy's matrix and colour, shape by shape, in order.
std::vector<float> CopiesOf(const render::SceneBatches& out) {
    std::vector<float> all;
    for (const auto* buckets : {&out.shapes, &out.coarsest})
        for (const auto& b : *buckets) {
            for (const render::Instance& i : b) {
                all.insert(all.end(), i.model.m.begin(), i.model.m.end());
                all.insert(all.end(), {i.color.r, i.color.g, i.color.b, i.color.a});
            }
            all.push_back(-1);  // where a shape's copies end
        }
    return all;
}

TEST_F(PosedBodiesTest, APartMovedOrTurnedSinceTheLastFrameIsDrawnWhereItNowIs) {
    // The parts' own turns are kept between frames: a part moved or turned
    // afterwards must be drawn as a body seen for the first time draws it.
    struct Change {
        const char* what;
        size_t part;
        Vec3 offsetBy, rotationBy;
    };
    const Change changes[] = {
        {"an ear moved", 4, {0.03f, 0, 0}, {}},
        {"the tail turned", 10, {}, {0, 30, 20}},
        {"the nose turned and moved", 3, {0, 0.02f, 0}, {-10, 0, 5}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        engine::GameObject* mate = Body("mate", rendertest::BearParts());
        mate->transform.localPosition = {0, 0, 12};
        render::SceneBatches out;
        ASSERT_EQ(Draw(mate, 1, out), PosedBodies::Added::Drawn);
        const std::vector<float> before = CopiesOf(out);
        engine::LookPart& part = mate->GetComponent<engine::Look>()->parts[c.part];
        part.offset = part.offset + c.offsetBy;
        part.rotation = part.rotation + c.rotationBy;
        ASSERT_EQ(Draw(mate, 1, out), PosedBodies::Added::Drawn);
        const std::vector<float> after = CopiesOf(out);
        PosedBodies fresh;
        render::SceneBatches first;
        const auto& t = mate->transform;
        ASSERT_EQ(fresh.Add(*mate, *mate->GetComponent<engine::Look>(), nullptr,
                            render::Mat4::TRS(t.position(), t.rotation(), {1, 1, 1}), 1, nullptr, first),
                  PosedBodies::Added::Drawn);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, CopiesOf(first));
    }
}

}  // namespace
