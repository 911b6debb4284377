// The sun's shadow box and the renderer's quality list, on the CPU.

#include "render/shadow_map.h"

#include <gtest/gtest.h>

#include "render/quality_levels.h"

namespace {

using engine::Vec3;

render::FrameView SunnyView() {
    render::FrameView view;
    view.cameraPosition = {10, 5, -20};
    view.cameraRotation = engine::Quat::Euler(15, 30, 0);
    view.sunRotation = engine::Quat::Euler(50, 330, 0);
    view.sunDirection = view.sunRotation * Vec3{0, 0, 1};
    view.hasSun = view.sunShadows = true;
    return view;
}

TEST(ShadowMapTest, SunBoxHoldsTheGroundAheadAndOrdersDepthFromTheSun) {
    const render::FrameView view = SunnyView();
    const float reach = 50;
    const render::Mat4 sun = render::SunViewProjection(view, reach);
    Vec3 ahead = view.cameraRotation * Vec3{0, 0, 1};
    ahead.y = 0;
    ahead = ahead.Normalized();
    auto clip = [&](Vec3 p) {
        std::array<float, 4> c = sun.Transform4(p);
        return Vec3{c[0] / c[3], c[1] / c[3], c[2] / c[3]};
    };
    for (Vec3 p : {view.cameraPosition, view.cameraPosition + ahead * 15, view.cameraPosition + Vec3{0, -5, 0}}) {
        Vec3 c = clip(p);
        EXPECT_LT(std::fabs(c.x), 1) << "x of " << p.x << ", " << p.z;
        EXPECT_LT(std::fabs(c.y), 1);
        EXPECT_LT(std::fabs(c.z), 1);
    }
    Vec3 far = clip(view.cameraPosition + ahead * (reach * 2));
    EXPECT_TRUE(std::fabs(far.x) > 1 || std::fabs(far.y) > 1) << "a point a whole reach beyond the box is in it";
    // Nearer the sun means nearer in the map: what casts comes before what it shades.
    Vec3 ground = view.cameraPosition + ahead * 10;
    EXPECT_LT(clip(ground - view.sunDirection * 3).z, clip(ground).z);
}

// Ground reads the map only where some caster's shadow can fall: under it
// along the sun's way, with slack for the soft edge, and nowhere else.
TEST(ShadowMapTest, TheCoverMarksGroundUnderACasterAlongTheSunsWayAndNoOther) {
    const render::FrameView view = SunnyView();
    const render::Mat4 sun = render::SunViewProjection(view, 50);
    Vec3 ahead = view.cameraRotation * Vec3{0, 0, 1};
    ahead.y = 0;
    const Vec3 tree = view.cameraPosition + ahead.Normalized() * 15 + Vec3{0, 4, 0};
    // Where the sun's ray through the tree meets the ground 9 m below it.
    const Vec3 shade = tree + view.sunDirection * (9 / -view.sunDirection.y);
    const Vec3 cell{1, 1, 1};
    render::ShadowCover cover;
    cover.Clear(sun);
    EXPECT_FALSE(cover.MayShade(shade - cell, shade + cell)) << "nothing casts yet";
    cover.AddCaster(tree, 1.5f);
    EXPECT_TRUE(cover.MayShade(shade - cell, shade + cell));
    EXPECT_TRUE(cover.MayShade(tree - Vec3{1, 9, 1}, tree - Vec3{-1, 5, -1})) << "straight below, the ray's start";
    // Across the sun's way, well beyond the crown's outline, no shadow.
    const Vec3 across = Vec3::Cross(view.sunDirection, {0, 1, 0}).Normalized();
    EXPECT_FALSE(cover.MayShade(shade + across * 12 - cell, shade + across * 12 + cell));
    EXPECT_FALSE(cover.MayShade(shade - across * 12 - cell, shade - across * 12 + cell));
    // A box spanning the shadow and the open ground may be shaded.
    EXPECT_TRUE(cover.MayShade(shade - across * 12 - cell, shade + cell));
    cover.Clear(sun);
    EXPECT_FALSE(cover.MayShade(shade - cell, shade + cell)) << "a new frame starts clear";
}

TEST(ShadowMapTest, QualityLevelsAreFoundByNameAndAnUnknownOneIsMedium) {
    engine::QualitySettings quality;
    quality.names = {"Low", "Fair", "Medium", "High", "Ultra"};
    for (int i = 0; i < 5; ++i) {
        quality.level = i;
        EXPECT_STREQ(render::QualityLevelOf(quality).name, quality.names[static_cast<size_t>(i)].c_str());
    }
    quality.level = 7;
    EXPECT_STREQ(render::QualityLevelOf(quality).name, "Medium");
    quality.names = {"Fantastic"};
    quality.level = 0;
    EXPECT_STREQ(render::QualityLevelOf(quality).name, "Medium");
    // Finer levels never have a smaller map or a shorter reach.
    for (size_t i = 1; i < std::size(render::kQualityLevels); ++i) {
        EXPECT_GE(render::kQualityLevels[i].shadowMapSize, render::kQualityLevels[i - 1].shadowMapSize);
        EXPECT_GT(render::kQualityLevels[i].shadowReach, render::kQualityLevels[i - 1].shadowReach);
    }
}

}  // namespace
