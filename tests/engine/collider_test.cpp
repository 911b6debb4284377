#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/collider.h"
#include "engine/scene.h"
#include "scene_fixture.h"

namespace {

using namespace engine;

class ColliderTest : public enginetest::SceneTest {};

// Bit for bit, every field: the contacts compare shapes made both ways.
void ExpectSameBits(const WorldShape& a, const WorldShape& b, const char* what) {
    EXPECT_EQ(a.kind, b.kind) << what;
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof(x)) == 0; };
    EXPECT_TRUE(same(a.center, b.center)) << what << ": centre " << a.center.x << " " << b.center.x;
    EXPECT_TRUE(same(a.radius, b.radius)) << what << ": radius";
    EXPECT_TRUE(same(a.halfSegment, b.halfSegment)) << what << ": half segment";
    EXPECT_TRUE(same(a.axes, b.axes)) << what << ": axes";
    EXPECT_TRUE(same(a.halfSize, b.halfSize)) << what << ": half size";
}

// A collider on a child of a top-level object gets the very shape the
// object's world pose gives, whatever the two levels hold: turns that are
// not of unit length, negative, zero and uneven scales, negative zeros, a
// centre off the origin, and a NaN.
TEST_F(ColliderTest, AShapeUnderATopLevelParentIsTheWorldPosesToTheBit) {
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = scene.CreateObject("child", parent);
    auto* sphere = child->AddComponent<SphereCollider>();
    auto* capsule = child->AddComponent<CapsuleCollider>();
    auto* box = child->AddComponent<BoxCollider>();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> any(-40, 40), unit(-1, 1);
    std::uniform_int_distribution<int> odd(0, 9);
    auto quat = [&] { return Quat{unit(rng), unit(rng), unit(rng), unit(rng)}; };
    auto vec = [&] {
        Vec3 v{any(rng), any(rng), any(rng)};
        switch (odd(rng)) {
            case 0: v.y = -0.0f; break;
            case 1: v.x = 0; break;
            case 2: v.z = -v.z * 0.01f; break;
            default: break;
        }
        return v;
    };
    for (int i = 0; i < 300; ++i) {
        parent->transform.localPosition = vec();
        parent->transform.localRotation = i % 7 == 0 ? Quat{} : quat();
        parent->transform.localScale = i % 5 == 0 ? Vec3{1, 1, 1} : vec() * 0.1f;
        child->transform.localPosition = vec();
        child->transform.localRotation = quat();
        child->transform.localScale = i % 3 == 0 ? Vec3{1, 1, 1} : vec() * 0.1f;
        if (i == 299) child->transform.localPosition.x = std::numeric_limits<float>::quiet_NaN();
        Vec3 centre = i % 2 ? vec() : Vec3{};
        sphere->center = capsule->center = box->center = centre;
        sphere->radius = capsule->radius = 0.5f + static_cast<float>(i % 9);
        capsule->height = static_cast<float>(i % 13);
        capsule->direction = i % 3;
        box->size = vec();
        ExpectSameBits(sphere->ShapeUnder(parent->transform), sphere->worldShape(), "sphere");
        ExpectSameBits(capsule->ShapeUnder(parent->transform), capsule->worldShape(), "capsule");
        ExpectSameBits(box->ShapeUnder(parent->transform), box->worldShape(), "box");
        if (HasFailure()) FAIL() << "at case " << i;
    }
}

}  // namespace
