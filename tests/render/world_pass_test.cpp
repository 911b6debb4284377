// The 3D pass's choices that need no GPU: which see-through copies are drawn,
// at which level of detail, and in which order.

#include <gtest/gtest.h>

#include "render/frustum.h"
#include "render/world_pass.h"

namespace {

using engine::Vec3;
using render::FadedDraw;
using render::FadedInstance;
using render::Mat4;
using render::UnitShape;

render::Instance At(Vec3 where, float alpha) {
    return {Mat4::TRS(where, {}, {1, 1, 1}), {0.3f, 0.5f, 0.2f, alpha}};
}

// The camera at the origin looking down +z (the engine's forward).
render::Frustum Ahead() {
    return render::Frustum::Of(Mat4::Perspective(60, 16.0f / 9, 0.3f, 100) * Mat4::View({}, {}));
}

TEST(FadedBackToFrontTest, DrawsTheVisibleSeeThroughCopiesFarthestFirstAtTheirLevelOfDetail) {
    const std::vector<FadedInstance> faded = {
        {UnitShape::Sphere, At({0, 0, 5}, 0.25f)},
        {UnitShape::Box, At({0, 0, 60}, 0.5f)},
        {UnitShape::Cylinder, At({0, 0, -20}, 0.25f)},  // behind the camera
        {UnitShape::Cone, At({0, 0, 20}, 0)},           // faded all the way out
        {UnitShape::Cylinder, At({1, 0, 20}, 0.9f)},
    };
    std::vector<FadedDraw> drawn;
    render::FadedBackToFront(Ahead(), {}, faded, drawn);
    ASSERT_EQ(drawn.size(), 3u);
    struct Expect {
        UnitShape shape;
        size_t detail;
        float alpha;
    };
    const Expect order[] = {{UnitShape::Box, 2, 0.5f}, {UnitShape::Cylinder, 1, 0.9f}, {UnitShape::Sphere, 0, 0.25f}};
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].shape, order[i].shape);
        EXPECT_EQ(drawn[i].detail, order[i].detail);
        EXPECT_FLOAT_EQ(drawn[i].instance.color.a, order[i].alpha);
    }
    render::FadedBackToFront(Ahead(), {}, {}, drawn);
    EXPECT_TRUE(drawn.empty()) << "last frame's copies are not kept";
}

}  // namespace
