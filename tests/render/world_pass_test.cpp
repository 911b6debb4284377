// How the 3D pass sorts its copies before drawing them: into levels of detail
// by their size on the screen, leaving out what is too small to show, and
// apart by whether they reach into the sun's shadow box; and which
// see-through copies it draws, at which level, in which order.

#include <gtest/gtest.h>

#include <cmath>

#include "render/frustum.h"
#include "render/world_pass.h"

namespace {

using engine::Vec3;
using render::FadedDraw;
using render::FadedInstance;
using render::Instance;
using render::Mat4;
using render::UnitShape;

// The projection's vertical scale for a 60 degree view.
const float kFocal = 1 / std::tan(30 * engine::kDeg2Rad);

Instance Copy(Vec3 at, Vec3 size) { return {Mat4::TRS(at, {}, size), {1, 1, 1, 1}}; }

TEST(CopyDetail, LevelsFollowTheSizeOnScreenAndCopiesTooSmallToShowAreLeftOut) {
    // Seen from the origin along +Z; -1: left out.
    struct Case {
        UnitShape shape;
        Vec3 size;
        float distance;
        int level;
    };
    const Case cases[] = {
        {UnitShape::Sphere, {1, 1, 1}, 5, 0},           // some 62 pixels from its centre
        // Beside the bear copies count three times their size: its head of
        // 24 pixels stays finest, a paw of 7 takes the middle level, a part
        // of 4 and an eye of 3 a coarse one.
        {UnitShape::Sphere, {0.7f, 0.7f, 0.7f}, 9, 0},
        {UnitShape::Sphere, {0.4f, 0.4f, 0.4f}, 9, 0},
        {UnitShape::Sphere, {0.2f, 0.2f, 0.2f}, 9, 1},
        {UnitShape::Sphere, {0.12f, 0.12f, 0.12f}, 9, 2},
        {UnitShape::Sphere, {0.1f, 0.1f, 0.1f}, 10, 2},
        {UnitShape::Sphere, {4, 4, 4}, 30, 0},           // 41.5
        {UnitShape::Sphere, {2, 2, 2}, 20, 1},           // 31
        {UnitShape::Sphere, {1, 1, 1}, 25, 2},           // 12.5
        {UnitShape::Sphere, {1, 1, 1}, 100, 3},          // 3.1
        {UnitShape::Sphere, {0.02f, 0.02f, 0.02f}, 20, -1},
        {UnitShape::Sphere, {0.02f, 0.02f, 0.02f}, 10, -1},
        // A thin leg: its round cross-section is small, its length is not.
        {UnitShape::Cylinder, {0.1f, 2, 0.1f}, 20, 3},
        {UnitShape::Sphere, {0.1f, 2, 0.1f}, 20, 1},
        {UnitShape::Cone, {0.6f, 0.3f, 0.6f}, 20, 2},
    };
    for (const Case& c : cases) {
        render::DetailCopies out;
        render::CopiesByDetail({}, kFocal, c.shape, {Copy({0, 0, c.distance}, c.size)}, out);
        for (size_t level = 0; level < render::kShapeDetailCount; ++level)
            EXPECT_EQ(out[level].size(), static_cast<int>(level) == c.level ? 1u : 0u)
                << "shape " << static_cast<int>(c.shape) << " at " << c.distance << " m, level " << level;
    }
    // Half the focal scale (a view twice as wide) shows the same copy smaller.
    render::DetailCopies wide;
    render::CopiesByDetail({}, kFocal / 2, UnitShape::Sphere, {Copy({0, 0, 20}, {2, 2, 2})}, wide);
    EXPECT_EQ(wide[2].size(), 1u);
}

TEST(CopyDetail, EachLevelComesNearestFirst) {
    // Boxes handed over out of order: the first three share the far level.
    const float given[] = {60, 20, 90, 40};
    std::vector<Instance> copies;
    for (float z : given) copies.push_back(Copy({0, 0, z}, {1, 1, 1}));
    render::DetailCopies out;
    render::CopiesByDetail({}, kFocal, UnitShape::Box, copies, out);
    const float expected[] = {20, 40, 60, 90};
    ASSERT_EQ(out[2].size() + out[3].size(), 4u);
    std::vector<float> drawn;
    for (const auto& level : out)
        for (const Instance& i : level) drawn.push_back(i.model.at(2, 3));
    EXPECT_EQ(drawn, std::vector<float>(std::begin(expected), std::end(expected)));
}

TEST(CopyDetail, CoarseBodiesPartsComeAfterTheCoarsestLevelsOwnNearestFirst) {
    std::vector<Instance> level = {Copy({0, 0, 90}, {1, 1, 1})};
    std::vector<Instance> parts = {Copy({0, 0, 70}, {3, 3, 3}), Copy({0, 0, 30}, {2, 2, 2}),
                                   Copy({0, 0, 50}, {0.1f, 0.1f, 0.1f})};
    render::AddCoarsest({}, parts, level);
    std::vector<float> drawn;
    for (const Instance& i : level) drawn.push_back(i.model.at(2, 3));
    // Whatever their size: the body chose their level.
    EXPECT_EQ(drawn, (std::vector<float>{90, 30, 50, 70}));
}

TEST(CopyDetail, CopiesReachingIntoTheSunsBoxAreTakenInOrderAndTheRestStay) {
    // A box 10 m across round the origin, seen from above.
    Mat4 box;
    box.m = {0.2f, 0, 0, 0, 0, 0.2f, 0, 0, 0, 0, 0.2f, 0, 0, 0, 0, 1};
    const render::Frustum sun = render::Frustum::Of(box);
    std::vector<Instance> copies = {Copy({0, 0, 0}, {1, 1, 1}), Copy({20, 0, 0}, {1, 1, 1}),
                                    Copy({5.3f, 0, 0}, {1, 1, 1}), Copy({-30, 0, 0}, {1, 1, 1})};
    std::vector<Instance> shadowed;
    render::TakeShadowed(sun, copies, shadowed);
    ASSERT_EQ(shadowed.size(), 2u);
    EXPECT_FLOAT_EQ(shadowed[0].model.at(0, 3), 0);
    // Its centre is outside, its edge reaches in.
    EXPECT_FLOAT_EQ(shadowed[1].model.at(0, 3), 5.3f);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_FLOAT_EQ(copies[0].model.at(0, 3), 20);
    EXPECT_FLOAT_EQ(copies[1].model.at(0, 3), -30);
}

// The camera at the origin looking down +z (the engine's forward).
render::Frustum Ahead() {
    return render::Frustum::Of(Mat4::Perspective(60, 16.0f / 9, 0.3f, 100) * Mat4::View({}, {}));
}

Instance Faded(Vec3 at, float alpha) { return {Mat4::TRS(at, {}, {1, 1, 1}), {0.3f, 0.5f, 0.2f, alpha}}; }

TEST(FadedBackToFrontTest, DrawsTheVisibleSeeThroughCopiesFarthestFirstAtTheLevelTheyHaveSolid) {
    const std::vector<FadedInstance> faded = {
        {UnitShape::Sphere, Faded({0, 0, 5}, 0.25f)},
        {UnitShape::Box, Faded({0, 0, 60}, 0.5f)},
        {UnitShape::Cylinder, Faded({0, 0, -20}, 0.25f)},  // behind the camera
        {UnitShape::Cone, Faded({0, 0, 20}, 0)},           // faded all the way out
        {UnitShape::Cylinder, Faded({1, 0, 20}, 0.9f)},
    };
    std::vector<FadedDraw> drawn;
    render::FadedBackToFront(Ahead(), {}, kFocal, faded, drawn);
    ASSERT_EQ(drawn.size(), 3u);
    const FadedInstance order[] = {faded[1], faded[4], faded[0]};
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].shape, order[i].shape);
        EXPECT_FLOAT_EQ(drawn[i].instance.color.a, order[i].instance.color.a);
        // Fading in or out never swaps the mesh it is drawn with.
        render::DetailCopies solid;
        render::CopiesByDetail({}, kFocal, order[i].shape, {order[i].instance}, solid);
        EXPECT_EQ(solid[drawn[i].detail].size(), 1u);
    }
    render::FadedBackToFront(Ahead(), {}, kFocal, {}, drawn);
    EXPECT_TRUE(drawn.empty()) << "last frame's copies are not kept";
}

}  // namespace
