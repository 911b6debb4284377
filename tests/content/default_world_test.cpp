// The default world: it builds, wakes and plays; start-up finds every
// reference it dereferences; every button in it reaches its method.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/world_builder.h"
#include "engine/log.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/registry.h"
#include "game/sim_manager.h"
#include "player/bear_vitals.h"
#include "player/player_controller.h"

namespace {

using engine::GameObject;
using engine::Json;

class DefaultWorldTest : public ::testing::Test {
protected:
    DefaultWorldTest() {
        RegisterGameClasses(registry);
        engine::log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
        SimManager::instance = nullptr;
    }
    ~DefaultWorldTest() override { engine::log::SetSink({}); }

    void Build() {
        content::BuildResult built = content::BuildWorld(scene, registry, content::DefaultWorldText(), "world.json");
        ASSERT_TRUE(built.ok) << built.error;
        EXPECT_FLOAT_EQ(built.groundExtent, 250);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(1.0f / 60);
    }

    engine::ComponentRegistry registry;
    engine::MemoryStore store;
    engine::Scene scene{store, 7u};
    std::vector<std::string> errors;
};

TEST_F(DefaultWorldTest, BuildsWakesAndPlays) {
    Build();
    scene.Awaken();
    Frames(400);
    ASSERT_NE(SimManager::instance, nullptr);
    EXPECT_EQ(SimManager::instance, scene.Find("GameState")->GetComponent<SimManager>());
    // The pools are filled and the spawners switched on after start-up.
    EXPECT_TRUE(SimManager::instance->pools().spawningComplete);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Fossil").size(), 8u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DefaultWorldTest, EveryReferenceIsSetButThoseFilledDuringPlay) {
    Build();
    content::BuildResult complete = content::CheckRequiredReferences(scene, "world.json");
    EXPECT_TRUE(complete.ok) << complete.error;
}

TEST_F(DefaultWorldTest, AWorldMissingAReferenceTheGameNeedsIsRefusedByName) {
    Build();
    scene.Find("GameState")->GetComponent<BearVitals>()->healthSlider = nullptr;
    content::BuildResult complete = content::CheckRequiredReferences(scene, "world.json");
    EXPECT_FALSE(complete.ok);
    EXPECT_NE(complete.error.find(R"(object "GameState" > SimManager > fields.healthSlider)"), std::string::npos)
        << complete.error;
}

TEST_F(DefaultWorldTest, EveryButtonReachesItsMethod) {
    Build();
    scene.Awaken();
    Frames(2);
    std::vector<engine::Button*> buttons;
    for (const auto& object : scene.objects())
        if (auto* b = object->GetComponent<engine::Button>()) buttons.push_back(b);
    ASSERT_GE(buttons.size(), 14u);
    // Pressed in file order, as a player might: menus open and close, the
    // settings change and the progress is erased; the game plays on after.
    for (engine::Button* b : buttons) {
        EXPECT_TRUE(b->Press()) << b->gameObject().name;
        EXPECT_TRUE(b->Release()) << b->gameObject().name;
        for (GameObject* o = &b->gameObject(); o; o = o->parent())
            EXPECT_TRUE(o->GetComponent<engine::Widget>())
                << b->gameObject().name << " outside the widget tree at " << o->name;
        EXPECT_TRUE(b->gameObject().GetComponent<engine::Widget>()->catchesFingers) << b->gameObject().name;
    }
    Frames(600);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DefaultWorldTest, EveryWidgetIsOnTheCanvas) {
    Build();
    const engine::Rect canvas{{0, 0}, engine::kReferenceCanvas};
    int widgets = 0;
    for (const auto& object : scene.objects()) {
        auto* w = object->GetComponent<engine::Widget>();
        if (!w) continue;
        ++widgets;
        engine::Rect r = w->rect();
        EXPECT_TRUE(canvas.Contains(r.min) && canvas.Contains(r.max))
            << object->name << " spans (" << r.min.x << ", " << r.min.y << ") to (" << r.max.x << ", " << r.max.y
            << ")";
    }
    EXPECT_GT(widgets, 100);
}

TEST(DefaultWorldText, IsTheDataFileByteForByte) {
    std::ifstream file(BEARSIM_SOURCE_DIR "/content/world.json", std::ios::binary);
    ASSERT_TRUE(file) << "cannot read content/world.json";
    std::ostringstream text;
    text << file.rdbuf();
    EXPECT_TRUE(text.str() == content::DefaultWorldText()) << "the compiled-in world differs from content/world.json";
}

}  // namespace
