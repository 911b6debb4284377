// The map page's picture: the ground from above with the river painted on,
// north up, at the scale the game places its icons by.

#include <gtest/gtest.h>

#include "engine/look.h"
#include "engine/physics/ground.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "render/map_picture.h"

namespace {

TEST(MapPicture, TheRiverShowsWhereItsPathRunsAndNorthIsUp) {
    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
    auto* ground = scene.CreateObject("Ground")->AddComponent<engine::GroundHeightField>();
    ground->hillHeight = 2;
    ground->extent = 100;
    // A river along z = 50, half way up the northern half.
    engine::GameObject* river = scene.CreateObject("River");
    river->AddComponent<engine::Look>()->parts = {
        engine::LookPart{engine::LookShape::Strip, {0, 0, 1, 1}, {10, 1, 1}}};
    for (float x : {-100.0f, 100.0f}) scene.CreateObject("P", river)->transform.localPosition = {x, 0, 50};
    render::SceneCollector collector;
    render::SceneBatches landmarks;
    collector.CollectLandmarks(scene, ground, landmarks);
    render::MapPicture map = render::MakeMapPicture(*ground, landmarks, 100);
    ASSERT_EQ(map.pixels.size(), 100u * 100u * 4u);
    auto pixel = [&](int x, int y) { return &map.pixels[static_cast<size_t>((y * 100 + x) * 4)]; };
    // z = 50 is a quarter of the way down from the top edge (z = 100).
    const uint8_t* water = pixel(50, 25);
    EXPECT_EQ(water[0], 0);
    EXPECT_EQ(water[2], 255);
    const uint8_t* land = pixel(50, 75);
    EXPECT_GT(land[1], land[2]) << "grass is greener than it is blue";
}

}  // namespace
