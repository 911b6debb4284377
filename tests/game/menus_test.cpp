#include <functional>

#include "engine/effects.h"
#include "game_fixture.h"

TEST_F(GameTest, LayoutSwitchesSaveAndSoundAfterTheFirst) {
    StartGame();
    EXPECT_FALSE(sim->menus().initSet);
    sim->menus().SetDualJoysticks();
    EXPECT_EQ(store.GetInt("ControlSettings"), 1);
    EXPECT_TRUE(bear->isDualJoysticks);
    ASSERT_FALSE(scene->audio().recentOneShots.empty());
    EXPECT_EQ(scene->audio().recentOneShots.back().clip, sim->sounds().volumeDownSoundClip->name);
    sim->menus().SetSingleJoysticks();
    EXPECT_EQ(store.GetInt("ControlSettings"), 0);
    EXPECT_EQ(scene->audio().recentOneShots.back().clip, sim->sounds().volumeUpSoundClip->name);
}

TEST_F(GameTest, ShadowAndBloodSwitchesSaveAtOnce) {
    StartGame();
    struct Case {
        std::function<void()> action;
        const char* key;
        int value;
    };
    const Case cases[] = {{[&] { sim->menus().TurnShadowsOn(); }, "ActivateShadows", 1},
                          {[&] { sim->menus().TurnShadowsOff(); }, "ActivateShadows", 0},
                          {[&] { sim->menus().TurnBloodOn(); }, "ActivateBlood", 1},
                          {[&] { sim->menus().TurnBloodOff(); }, "ActivateBlood", 0}};
    for (const Case& c : cases) {
        c.action();
        EXPECT_EQ(store.GetInt(c.key), c.value) << c.key;
    }
    EXPECT_EQ(sim->sky().gameDirLight->shadows, engine::LightShadows::None);
    EXPECT_FALSE(sim->hits().IsBloodOn());
}

TEST_F(GameTest, QualityLevelsSetFogClipSpawnRadiusAndLevel) {
    StartGame();
    int n = static_cast<int>(scene->quality().names.size());
    struct Case {
        std::function<void()> action;
        float fog, clip, radius;
        int level, stored;
    };
    const Case cases[] = {{[&] { sim->menus().SetQualityLow(); }, 70, 80, 30, 0, -1},
                          {[&] { sim->menus().SetQualityMedium(); }, 90, 100, 60, n / 2, 0},
                          {[&] { sim->menus().SetQualityHigh(); }, 220, 250, 120, n - 2, 1}};
    auto* camera = scene->FindWithTag("MainCamera")->GetComponent<engine::Camera>();
    for (const Case& c : cases) {
        c.action();
        EXPECT_FLOAT_EQ(scene->render().fogEndDistance, c.fog);
        EXPECT_FLOAT_EQ(camera->farClipPlane, c.clip);
        EXPECT_FLOAT_EQ(sim->menus().enemySpawnCollider->radius, c.radius);
        EXPECT_EQ(scene->quality().level, c.level);
        EXPECT_EQ(store.GetInt("GameQuality"), c.stored);
    }
}

TEST_F(GameTest, StatsPageTruncatesPercentages) {
    StartGame();
    const std::pair<float, const char*> cases[] = {{0.999f, "99%"}, {-0.00004f, "0%"}, {1.003f, "100%"}, {0.5f, "50%"}};
    for (auto [amount, text] : cases) {
        sim->vitals().energyAmount = amount;
        sim->menus().UpdateStatsPanel();
        EXPECT_EQ(sim->menus().stats_energyLabel->text, text) << amount;
    }
}

TEST_F(GameTest, StatsPageShowsCountersAndFamilySize) {
    StartGame({{"DinosDefeated", 4}, {"DinosEaten", 11}, {"BonesFound", 2}, {"HasMate", 1}, {"Mate0", 1}, {"HasPup1", 1},
               {"pup1CurrentLevel", 1}, {"curLevel", 5}});
    sim->menus().ShowStatsPanel();
    EXPECT_EQ(sim->menus().stats_dinosDefeatedLabel->text, "4");
    EXPECT_EQ(sim->menus().stats_dinosEatenLabel->text, "11");
    EXPECT_EQ(sim->menus().stats_bonesFoundLabel->text, "2/8");
    EXPECT_EQ(sim->menus().stats_eggsEatenLabel->text, "3");  // the bear, its mate and one cub
    EXPECT_FALSE(sim->family().mateLockedPanel->activeSelf());
    EXPECT_FALSE(sim->family().pup1LockedPanel->activeSelf());
    EXPECT_TRUE(sim->family().pup2LockedPanel->activeSelf());  // the second cub needs level 15
    EXPECT_FALSE(sim->family().pup1AvailablePanel->activeSelf());
}
