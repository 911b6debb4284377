// The bones of a look, told from its parts' shapes and places.

#include "render/body_rig.h"

#include <gtest/gtest.h>

#include "look_parts.h"

namespace {

using engine::LookPart;
using engine::LookShape;
using render::Bone;
using rendertest::BearParts;
using rendertest::Part;

// Hands RigOf three sets of parts, a bear, a spider and a fish, and checks which body kind and
// which bone per part it answers. The spider and the fish are built here from shapes, sizes,
// places and turns, so those are all the rig has to tell them apart by.
TEST(BodyRig, TheBearsPartsAreToldApartAndItGetsAJaw) {
    render::Rig rig = render::RigOf(BearParts());
    EXPECT_EQ(rig.kind, render::BodyKind::Quadruped);
    const Bone expected[] = {Bone::Body, Bone::Head, Bone::Head,  Bone::Head,  Bone::EarR, Bone::EarL,
                             Bone::LegFR, Bone::LegFL, Bone::LegBR, Bone::LegBL, Bone::Tail};
    // Asserted, since the loop below reads boneOfPart at the indexes of expected and a shorter rig
    // would be read past its end.
    ASSERT_EQ(rig.boneOfPart.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(rig.boneOfPart[i], expected[i]) << "part " << i << " is " << render::BoneName(rig.boneOfPart[i]);
    ASSERT_EQ(rig.boneOfExtra.size(), 1u);
    EXPECT_EQ(rig.boneOfExtra[0], Bone::Jaw);
    EXPECT_FLOAT_EQ(rig.legLength, 0.9f) << "the legs turn at the hip, the top of the leg";

    std::vector<LookPart> spider{Part(LookShape::Sphere, {0.8f, 0.4f, 0.8f}, {0, 0.28f, 0})};
    // Even i stands at x -0.55 turned by -60 degrees, odd i at 0.55 turned by 60, so the legs
    // alternate between the sides.
    for (int i = 0; i < 8; ++i)
        spider.push_back(Part(LookShape::Cylinder, {0.06f, 0.9f, 0.06f}, {i % 2 ? 0.55f : -0.55f, 0.2f, 0.1f * i},
                              {0, 0, i % 2 ? 60.0f : -60.0f}));
    render::Rig eight = render::RigOf(spider);
    EXPECT_EQ(eight.kind, render::BodyKind::Spider);
    // The ball is part 0, so leg i is part i + 1 and the last leg, i = 7, is part 8.
    EXPECT_EQ(eight.boneOfPart[8], Bone::Leg8);

    render::Rig fish = render::RigOf({Part(LookShape::Capsule, {0.13f, 0.55f, 0.17f}, {0, 0.1f, 0}, {90, 0, 0}),
                                      Part(LookShape::Cone, {0.18f, 0.16f, 0.05f}, {0, 0.1f, -0.33f}, {-90, 0, 0})});
    EXPECT_EQ(fish.kind, render::BodyKind::Fish);
    EXPECT_EQ(fish.boneOfPart[1], Bone::Tail);
}

}  // namespace
