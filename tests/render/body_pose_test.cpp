// Poses from clips: the gait keeps feet put on the ground, attacks move the
// head and jaw, layers and weights blend, and a death stays lying.

#include "render/body_pose.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "look_parts.h"

namespace {

using engine::LookPart;
using engine::Vec3;
using render::Bone;
using rendertest::BearParts;

engine::Animation::State Clip(const std::string& name, float length, bool loop, bool upperBody = false) {
    engine::Animation::State s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.upperBodyOnly = upperBody;
    return s;
}

class PoseTest : public ::testing::Test {
protected:
    PoseTest() {
        body = scene.CreateObject("bear");
        anim = body->AddComponent<engine::Animation>();
        anim->clips = {Clip("idle", 3, true),  Clip("walk", 1.2f, true), Clip("walkBack", 1.4f, true),
                       Clip("run", 0.8f, true), Clip("biteHigh", 0.9f, false), Clip("upperBite", 0.9f, false, true),
                       Clip("roar", 1.6f, false), Clip("death", 2, false)};
        anim->clips[5].name = "biteLow";  // the same bite, played on the upper body
        scene.Awaken();
        rig = render::RigOf(parts);
    }

    // Where the bottom of a leg is, in the body's own space, in this pose.
    Vec3 Foot(const render::BodyPose& pose, size_t legPart) const {
        render::PosedRig placed = render::Place(rig, pose);
        const LookPart& leg = parts[legPart];
        render::Mat4 m = placed.root * placed.bones[static_cast<size_t>(rig.boneOfPart[legPart])] *
                         render::Mat4::TRS(leg.offset, engine::Quat::Euler(leg.rotation), {1, 1, 1});
        return m.TransformPoint({0, -0.5f * leg.size.y, 0});
    }

    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
    engine::GameObject* body;
    engine::Animation* anim;
    std::vector<LookPart> parts = BearParts();
    render::Rig rig;
};

// Walking, running and walking back, the body carried along at the speed the
// game moves it: a foot on the ground stays where it was put.
TEST_F(PoseTest, FeetOnTheGroundDoNotSlideAtWalkOrRun) {
    struct Case {
        const char* clip;
        float speed;  // along the body's forward, units a second
    };
    for (Case c : {Case{"walk", 3.0f}, Case{"run", 7.2f}, Case{"walkBack", -1.5f}}) {
        SCOPED_TRACE(c.clip);
        anim->Play(c.clip);
        render::BodyMotion motion;
        const float dt = 1.0f / 60;
        Vec3 at{};
        float lastFootZ[4]{};
        bool lastOnGround[4]{};
        int stanceFrames = 0, swingFrames = 0;
        for (int frame = 0; frame < 120; ++frame) {
            anim->Advance(dt);
            at.z += c.speed * dt;
            render::Track(motion, rig, at, {0, 0, 1}, frame * dt);
            render::BodyPose pose = render::PoseOf(*anim, rig, motion);
            for (size_t leg = 0; leg < 4; ++leg) {
                const size_t part = 6 + leg;
                const bool onGround = pose.bones[static_cast<size_t>(rig.boneOfPart[part])].shift.y == 0;
                const float footZ = at.z + Foot(pose, part).z;
                if (onGround && lastOnGround[leg] && frame > 0) {
                    EXPECT_NEAR(footZ, lastFootZ[leg], 0.004f) << "frame " << frame << " leg " << leg;
                    ++stanceFrames;
                } else if (!onGround) {
                    ++swingFrames;
                }
                lastFootZ[leg] = footZ;
                lastOnGround[leg] = onGround;
            }
        }
        EXPECT_GT(stanceFrames, 100);
        EXPECT_GT(swingFrames, 100) << "the legs step, they do not stand still";
    }
}

TEST_F(PoseTest, ABiteLungesTheHeadAndOpensTheJawThenCloses) {
    render::BodyMotion motion;
    auto at = [&](float u) { return render::ClipPose("biteHigh", u, u * 0.9f, rig, motion); };
    const size_t head = static_cast<size_t>(Bone::Head), jaw = static_cast<size_t>(Bone::Jaw);
    EXPECT_EQ(at(0).bones[head].shift.z, 0);
    EXPECT_GT(at(0.3f).bones[head].shift.z, 0.3f);
    EXPECT_GT(at(0.28f).bones[jaw].euler.x, 30);
    EXPECT_NEAR(at(1).bones[jaw].euler.x, 0, 1e-4);
    EXPECT_NEAR(at(1).bones[head].shift.z, 0, 1e-4);

    // A roar rears the body up with the jaw open, and comes back down.
    EXPECT_GT(render::ClipPose("roar", 0.5f, 0.8f, rig, motion).rear, 30);
    EXPECT_NEAR(render::ClipPose("roar", 1, 1.6f, rig, motion).rear, 0, 1e-4);
}

TEST_F(PoseTest, WeightsAndTheUpperBodyLayerBlendThePoses) {
    render::BodyMotion motion;
    anim->Play("idle");
    anim->CrossFade("roar", 1.0f);
    anim->Advance(0.5f);  // roar at weight 0.5, idle fading out at 0.5
    render::BodyPose half = render::PoseOf(*anim, rig, motion);
    render::BodyPose full = render::ClipPose("roar", 0.5f / 1.6f, 0.5f, rig, motion);
    EXPECT_NEAR(half.rear, 0.5f * full.rear, 0.05f);

    // A bite on the upper body over a walk: the hind legs keep walking, the
    // head bites.
    anim->Play("walk");
    anim->Play("biteLow");
    anim->Advance(0.25f);
    render::Track(motion, rig, {0, 0, 0}, {0, 0, 1}, 0);
    render::Track(motion, rig, {0, 0, 0.4f}, {0, 0, 1}, 0.25);
    render::BodyPose both = render::PoseOf(*anim, rig, motion);
    render::BodyPose walk = render::ClipPose("walk", 0.25f / 1.2f, 0.25f, rig, motion);
    render::BodyPose bite = render::ClipPose("biteLow", 0.25f / 0.9f, 0.25f, rig, motion);
    const size_t hind = static_cast<size_t>(Bone::LegBL), head = static_cast<size_t>(Bone::Head);
    EXPECT_FLOAT_EQ(both.bones[hind].euler.x, walk.bones[hind].euler.x);
    EXPECT_FLOAT_EQ(both.bones[head].shift.z, bite.bones[head].shift.z);
}

TEST_F(PoseTest, ADeadBodyFallsOnItsSideAndStaysLyingUntilAnotherClipPlays) {
    render::BodyMotion motion;
    anim->Play("death");
    anim->Advance(0.3f);
    EXPECT_GT(render::PoseOf(*anim, rig, motion).side, 5);
    EXPECT_LT(render::PoseOf(*anim, rig, motion).side, 85);
    anim->Advance(5);  // long past the clip's end: nothing plays
    ASSERT_FALSE(anim->IsPlaying("death"));
    render::BodyPose lying = render::PoseOf(*anim, rig, motion);
    EXPECT_FLOAT_EQ(lying.side, 90);
    // Lying, the body rests on its flank: its centre at half its width.
    render::PosedRig placed = render::Place(rig, lying);
    EXPECT_NEAR(placed.root.TransformPoint(rig.bodyCentre).y, rig.bodyHalfWidth, 1e-3);

    anim->Play("idle");
    EXPECT_FLOAT_EQ(render::PoseOf(*anim, rig, motion).side, 0) << "handed out again, it stands";
}

}  // namespace
