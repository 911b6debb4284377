// The frame's view comes from the engine's camera, lights and render
// settings, so day and night and the quality settings show.

#include <gtest/gtest.h>

#include "engine/effects.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "render/frame_view.h"

namespace {

// Sets up cameras, lights and render settings in a scene, reads them with ReadFrameView and checks
// what reaches the frame's view. The fixture gives each test a fresh scene, and AddLight puts a
// light on an object of its own. A view is a reading taken at one moment, so changes to the scene
// show after reading again, as the second test does for night.
class FrameViewTest : public ::testing::Test {
protected:
    engine::Light* AddLight(const std::string& name, engine::LightType type, engine::Vec3 at, float intensity = 1) {
        engine::GameObject* o = scene.CreateObject(name);
        o->transform.localPosition = at;
        auto* light = o->AddComponent<engine::Light>();
        light->type = type;
        light->intensity = intensity;
        return light;
    }
    // Declared before scene, which is built from it: members are made in this order and destroyed
    // in reverse.
    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
};

TEST_F(FrameViewTest, TheMainCameraGivesTheSkyTheFarClipAndTheView) {
    // Made first and untagged, so taking the first camera found would give its red background.
    auto* other = scene.CreateObject("Minimap")->AddComponent<engine::Camera>();
    other->backgroundColor = {1, 0, 0, 1};
    engine::GameObject* main = scene.CreateObject("MainCamera");
    main->tag = "MainCamera";
    main->transform.localPosition = {0, 6.5f, -11};
    auto* camera = main->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.55f, 0.72f, 0.9f, 1};
    camera->farClipPlane = 250;
    render::FrameView v = render::ReadFrameView(scene, 16.0f / 9);
    EXPECT_TRUE(v.hasCamera);
    EXPECT_EQ(v.background, camera->backgroundColor);
    EXPECT_FLOAT_EQ(v.farClip, 250);
    // A point ahead of the camera is in front of it, inside the clip volume.
    std::array<float, 4> ahead = v.viewProjection.Transform4({0, 6.5f, 10});
    // The fourth value must be positive before the divisions below mean anything; behind the
    // camera it would turn the signs round.
    EXPECT_GT(ahead[3], 0);
    EXPECT_LT(std::fabs(ahead[0] / ahead[3]), 1e-4);
    EXPECT_LT(ahead[2] / ahead[3], 1);
    std::array<float, 4> right = v.viewProjection.Transform4({5, 6.5f, 10});
    EXPECT_GT(right[0] / right[3], 0) << "+X is to the right on the screen";
    std::array<float, 4> beyond = v.viewProjection.Transform4({0, 6.5f, 300});
    // The camera stands at z -11, so this point is 311 ahead, beyond the 250 of the far clip.
    EXPECT_GT(beyond[2] / beyond[3], 1) << "past the far clip";
}

TEST_F(FrameViewTest, FogAmbientAndLightsFollowTheSettingsTheGameChanges) {
    scene.render().ambientLight = {0.22f, 0.25f, 0.38f, 1};
    scene.render().fogColor = {0.07f, 0.09f, 0.15f, 1};
    scene.render().fogEndDistance = 70;
    engine::Light* sun = AddLight("Sun", engine::LightType::Directional, {});
    sun->transform().SetEulerAngles({90, 0, 0});
    render::FrameView day = render::ReadFrameView(scene, 1);
    EXPECT_TRUE(day.hasSun);
    EXPECT_NEAR(day.sunDirection.y, -1, 1e-5) << "pitched down 90 degrees, it shines straight down";
    EXPECT_FLOAT_EQ(day.fogEnd, 70);
    EXPECT_FLOAT_EQ(day.ambient.z, 0.38f);

    // Night: the sun off, the point light on; the nearest point lights win.
    sun->SetEnabled(false);
    // Added from the farthest, z 60, to the nearest, z 10, so keeping the order of creation would
    // fail the checks below.
    for (int i = 0; i < 6; ++i) AddLight("Lamp" + std::to_string(i), engine::LightType::Point, {0, 0, 10.0f * (6 - i)});
    // Nearer than the lamps but with no intensity, so it must not take a place: otherwise the
    // first light would be at z 1.
    AddLight("Dark", engine::LightType::Point, {0, 0, 1}, 0);
    render::FrameView night = render::ReadFrameView(scene, 1);
    EXPECT_FALSE(night.hasSun);
    ASSERT_EQ(night.pointLights.size(), render::kMaxPointLights);
    EXPECT_FLOAT_EQ(night.pointLights[0].position.z, 10);
    EXPECT_FLOAT_EQ(night.pointLights[3].position.z, 40);
}

}  // namespace
