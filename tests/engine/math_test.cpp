#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "scene_fixture.h"

namespace {

using engine::Quat;
using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two rotations are the same when they move the three axes alike.
void ExpectSameRotation(Quat actual, Quat expected, float tolerance = 1e-4f) {
    for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) ExpectNear(actual * axis, expected * axis, tolerance);
}

struct EulerCase {
    Vec3 in;
    Vec3 readBack;
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackTheSameAngles) {
    const EulerCase& c = GetParam();
    Quat q = Quat::Euler(c.in);
    Vec3 back = q.EulerAngles();
    ExpectNear(back, c.readBack, 2e-3f);
    ExpectSameRotation(Quat::Euler(back), q);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, EulerRoundTrip,
    ::testing::Values(
        // Heading-only rotations (how the game turns animals) come back as heading alone.
        EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, 30, 0}, {0, 30, 0}}, EulerCase{{0, 90, 0}, {0, 90, 0}},
        EulerCase{{0, 180, 0}, {0, 180, 0}}, EulerCase{{0, 270, 0}, {0, 270, 0}},
        EulerCase{{0, 359.5f, 0}, {0, 359.5f, 0}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
        EulerCase{{0, 450, 0}, {0, 90, 0}},
        // Mixed angles come back wrapped into [0, 360).
        EulerCase{{10, 20, 30}, {10, 20, 30}}, EulerCase{{-45, 200, 15}, {315, 200, 15}},
        EulerCase{{60, 300, 340}, {60, 300, 340}}));

TEST(EulerAngles, NearlyVerticalPitchKeepsTheRotation) {
    // A pitch just short of straight up or down still has a well-defined roll.
    for (Vec3 in : {Vec3{89.5f, 30, 20}, Vec3{-89.5f, 120, 45}, Vec3{89.9f, 10, 70}}) {
        SCOPED_TRACE(testing::Message() << in.x << " " << in.y << " " << in.z);
        Quat q = Quat::Euler(in);
        ExpectSameRotation(Quat::Euler(q.EulerAngles()), q, 2e-4f);
    }
    // Straight up: heading and roll share one axis, and the rotation survives.
    Quat up = Quat::Euler(90, 40, 0);
    ExpectSameRotation(Quat::Euler(up.EulerAngles()), up, 1e-3f);
}

TEST(Quat, RotatesVectorsTheRightWayRound) {
    // Y-up, heading 0 faces +Z, a positive heading turns towards +X.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3{0, 0, 1}, {1, 0, 0});
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3{1, 0, 0}, {0, 0, -1});
    // A positive pitch tips the nose down.
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3{0, 0, 1}, {0, -1, 0});
    ExpectNear(Quat::AngleAxis(90, {1, 0, 0}) * Vec3{0, 1, 0}, {0, 0, 1});
    ExpectNear(Quat::AngleAxis(90, {0, 0, 2}) * Vec3{1, 0, 0}, {0, 1, 0});

    Quat a = Quat::Euler(10, 70, -20), b = Quat::Euler(-30, 15, 80);
    Vec3 v{0.3f, -2, 5};
    ExpectNear((a * b) * v, a * (b * v));
    ExpectNear(a.Inverse() * (a * v), v);
}

// A turn of no degrees is the turn the sine and cosine make of it, bit for
// bit, zero signs included: a body or a pose built from it is the same.
TEST(Quat, NoTurnIsTheTurnTheSineAndCosineMake) {
    for (float degrees : {0.0f, -0.0f})
        for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, -1, 0}, Vec3{0.3f, -2, 5}, Vec3{0, 0, 0}}) {
            Vec3 n = axis.Normalized();
            float half = degrees * engine::kDeg2Rad * 0.5f;
            const Quat want{n.x * std::sin(half), n.y * std::sin(half), n.z * std::sin(half), std::cos(half)};
            const Quat got = Quat::AngleAxis(degrees, axis);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << degrees << " about " << axis.x << ", " << axis.y << ", " << axis.z;
        }
}

TEST(WrapDegrees, LandsInZeroTo360) {
    EXPECT_FLOAT_EQ(engine::WrapDegrees(-90), 270);
    EXPECT_FLOAT_EQ(engine::WrapDegrees(720), 0);
    EXPECT_FLOAT_EQ(engine::WrapDegrees(365), 5);
    // A hair below zero must not come back as 360.
    float w = engine::WrapDegrees(-1e-6f);
    EXPECT_GE(w, 0);
    EXPECT_LT(w, 360);
}

using TransformTest = enginetest::SceneTest;

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
    engine::GameObject* parent = scene.CreateObject("parent");
    engine::GameObject* child = scene.CreateObject("child", parent);
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localRotation = Quat::Euler(0, 90, 0);
    parent->transform.localScale = {2, 2, 2};
    child->transform.localPosition = {0, 1, 1};

    ExpectNear(child->transform.position(), {12, 2, 0});
    ExpectNear(child->transform.forward(), {1, 0, 0});
    ExpectNear(child->transform.right(), {0, 0, -1});
    ExpectNear(child->transform.lossyScale(), {2, 2, 2});

    child->transform.SetPosition({4, 5, 6});
    ExpectNear(child->transform.position(), {4, 5, 6});
    child->transform.SetEulerAngles({0, 30, 0});
    ExpectNear(child->transform.eulerAngles(), {0, 30, 0}, 1e-3f);
    ExpectNear(child->transform.localEulerAngles(), {0, 300, 0}, 1e-3f);
}

// The position alone is the world pose's, bit for bit, at every depth: the
// physics step and the scripts read it one way or the other.
TEST_F(TransformTest, ThePositionIsTheWorldPosesBitForBitAtEveryDepth) {
    engine::GameObject* above = nullptr;
    for (int depth = 0; depth < 4; ++depth) {
        engine::GameObject* o = scene.CreateObject("level" + std::to_string(depth), above);
        o->transform.localPosition = {3.1f * depth - 7.3f, 0.7f, -1.9f * depth};
        o->transform.localRotation = Quat::Euler(17.0f * depth, 33.3f + depth, -5.5f);
        o->transform.localScale = {1.3f, 0.6f + depth, 2.2f};
        const engine::Vec3 alone = o->transform.position(), posed = o->transform.WorldPose().position;
        EXPECT_EQ(std::memcmp(&alone, &posed, sizeof alone), 0) << "at depth " << depth;
        above = o;
    }
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    engine::GameObject* a = scene.CreateObject("a");
    engine::GameObject* b = scene.CreateObject("b");
    engine::GameObject* obj = scene.CreateObject("obj");
    a->transform.localPosition = {5, 0, 0};
    a->transform.localRotation = Quat::Euler(0, 45, 0);
    a->transform.localScale = {2, 1, 2};
    obj->transform.localPosition = {1, 2, 3};
    obj->transform.localRotation = Quat::Euler(0, 10, 0);

    obj->SetParent(a);
    ExpectNear(obj->transform.position(), {1, 2, 3});
    ExpectSameRotation(obj->transform.rotation(), Quat::Euler(0, 10, 0));
    ExpectNear(obj->transform.lossyScale(), {1, 1, 1});

    // Not keeping the world pose keeps the local one instead.
    b->transform.localPosition = {0, 0, 100};
    Vec3 local = obj->transform.localPosition;
    obj->SetParent(b, false);
    ExpectNear(obj->transform.localPosition, local);
    ExpectNear(obj->transform.position(), local + Vec3{0, 0, 100});

    // A parent cannot become the child of its own descendant.
    a->SetParent(b);
    b->SetParent(a);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(a->parent(), b);
}

}  // namespace
