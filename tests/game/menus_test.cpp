/*
 * Calls the menu methods directly on a started game and checks the live scene, the value stored
 * for the next start, and feedback such as label text or a sound. StartGame comes first in each
 * test, because sim, bear and scene are used from then on; the pairs passed to it are stored
 * values the game begins with. No test here advances game time, so an effect has to be there as
 * soon as the call returns. The restart test starts twice on one store to tell saved settings from
 * the volume, which is not saved.
 */
#include <functional>

#include <cctype>

#include "engine/effects.h"
#include "player/mobile_varrow_camera.h"
#include "wildlife/enemy_aggressive_script.h"
#include "game_fixture.h"

TEST_F(GameTest, LayoutSwitchesSaveAndSoundAfterTheFirst) {
    StartGame();
    // Checked before any switch, so that both switches below are known to run with initSet false
    // and are expected to make a sound.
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
    // Each setting is switched on and then off, so every call has to overwrite the value stored by
    // the one before it.
    const Case cases[] = {{[&] { sim->menus().TurnShadowsOn(); }, "ActivateShadows", 1},
                          {[&] { sim->menus().TurnShadowsOff(); }, "ActivateShadows", 0},
                          {[&] { sim->menus().TurnBloodOn(); }, "ActivateBlood", 1},
                          {[&] { sim->menus().TurnBloodOff(); }, "ActivateBlood", 0}};
    for (const Case& c : cases) {
        c.action();
        EXPECT_EQ(store.GetInt(c.key), c.value) << c.key;
    }
    // The off rows ran last, so the light and the hit effects must both be off by now. This shows
    // the switches act on the running game as well as on the store.
    EXPECT_EQ(sim->sky().gameDirLight->shadows, engine::LightShadows::None);
    EXPECT_FALSE(sim->hits().IsBloodOn());
}

TEST_F(GameTest, QualityLevelsSetFogClipSpawnRadiusAndLevel) {
    StartGame();
    // The expected levels depend on how many quality names the scene has: with six, medium is
    // level 3 and high is level 4, the last but one.
    int n = static_cast<int>(scene->quality().names.size());
    struct Case {
        std::function<void()> action;
        float fog, clip, radius;
        // The level and the stored number are different scales: low selects level 0 but stores -1,
        // and medium stores 0.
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
    // The cast cuts toward zero instead of rounding: 0.999 gives 99.9 and shows 99%, and -0.00004
    // gives -0.004 and shows 0% with no minus sign. 1.003 covers a refill that ends slightly above
    // full.
    const std::pair<float, const char*> cases[] = {{0.999f, "99%"}, {-0.00004f, "0%"}, {1.003f, "100%"}, {0.5f, "50%"}};
    for (auto [amount, text] : cases) {
        sim->vitals().energyAmount = amount;
        sim->menus().UpdateStatsPanel();
        EXPECT_EQ(sim->menus().stats_energyLabel->text, text) << amount;
    }
}

TEST_F(GameTest, StatsPageFollowsEachChangeAndShowsItsOwnTextAgainOverAnything) {
    StartGame();
    Menus& menus = sim->menus();
    BearVitals& needs = sim->vitals();
    // A maximum above 999 is needed to bring the comma grouping into both halves of the label.
    needs.maxHealth = 1500;
    // One point of difference must already refresh the text, and 12 must replace a longer number
    // without leaving digits behind.
    for (auto [health, text] : {std::pair{1500, "1,500/1,500"}, std::pair{1499, "1,499/1,500"}, std::pair{12, "12/1,500"}}) {
        needs.curHealth = health;
        menus.UpdateStatsPanel();
        EXPECT_EQ(menus.stats_healthLabel->text, text);
    }
    // Nothing behind the labels changed, but something else wrote over them.
    menus.stats_healthLabel->text = "?";
    menus.stats_energyLabel->text.clear();
    // The needs are the same as at the last call, so an update that compared only those numbers
    // would leave the question mark in place. What the label holds now has to count as well.
    menus.UpdateStatsPanel();
    EXPECT_EQ(menus.stats_healthLabel->text, "12/1,500");
    // The start-up value of the energy is not fixed here, so the expected text is computed with
    // the same truncation.
    EXPECT_EQ(menus.stats_energyLabel->text, std::to_string(static_cast<int>(needs.energyAmount * 100)) + "%");
}

TEST_F(GameTest, StatsPageShowsCountersAndFamilySize) {
    // Level 5 is below the second cub's level 15, which gives one cub owned and one still locked
    // in the same start.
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
    // A cub that is already owned is not offered again, so this panel is hidden along with the
    // locked one.
    EXPECT_FALSE(sim->family().pup1AvailablePanel->activeSelf());
}

TEST_F(GameTest, AnimalPagesWrapBothWaysAndShowThePage) {
    StartGame();
    Menus& menus = sim->menus();
    const auto& pages = menus.dinosaurInformationArray;
    // With a single page, first and last would be the same and wrapping could not be seen.
    ASSERT_GE(pages.size(), 2u);
    menus.ShowInfoPanel();
    menus.ShowDinoInfoPanel();
    EXPECT_TRUE(menus.info_dinoInfoPanel->activeSelf());
    EXPECT_FALSE(menus.info_survivalPanel->activeSelf());
    EXPECT_EQ(menus.infoDinoIndex, 0);
    menus.LastDinosaurInfo();  // from the first to the last
    const Menus::DinoInfo& last = pages.back();
    EXPECT_EQ(menus.infoDinoIndex, static_cast<int>(pages.size()) - 1);
    std::string upper = last.dinoName;
    // The cast to unsigned char is required: toupper has undefined behaviour for a negative char
    // other than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(menus.info_DinoNameLabel->text, upper);
    EXPECT_EQ(menus.info_DinoPictureSprite->spriteName, last.dinoPicName);
    EXPECT_FLOAT_EQ(menus.info_AggressionSlider->value, last.aggressionAmount);
    EXPECT_FLOAT_EQ(menus.info_healthSlider->value, last.healthAmount);
    EXPECT_FLOAT_EQ(menus.info_attackSlider->value, last.attackAmount);
    EXPECT_FLOAT_EQ(menus.info_speedSlider->value, last.speedAmount);
    menus.NextDinosaurInfo();  // from the last back to the first
    EXPECT_EQ(menus.infoDinoIndex, 0);
    // The index alone would not prove that the page was redrawn, so a slider is compared with the
    // first entry too.
    EXPECT_FLOAT_EQ(menus.info_speedSlider->value, pages.front().speedAmount);
    // The tab left shown is shown again when the page reopens.
    menus.ShowStatsPanel();
    menus.ShowInfoPanel();
    EXPECT_TRUE(menus.info_dinoInfoPanel->activeSelf());
}

TEST_F(GameTest, FurColoursUnlockByLevelAndDressTheBear) {
    StartGame({{"curLevel", 10}});
    Menus& menus = sim->menus();
    menus.ShowColorsPanel();
    for (const Menus::UnlockableItem& item : menus.colorUnlockables) {
        // The limit itself counts as unlocked: at level 10 an item with lockedUntilLevel 10 shows
        // its name, while one with 11 shows LVL 11.
        bool locked = 10 < item.lockedUntilLevel;
        EXPECT_EQ(item.lockPanel->activeSelf(), locked) << item.name;
        EXPECT_EQ(item.itemLabel->text, locked ? "LVL " + std::to_string(item.lockedUntilLevel) : item.name);
    }
    menus.SetColor3();
    // The method names count from one and the array from zero, so SetColor3 selects and stores
    // index 2.
    EXPECT_EQ(menus.playerMat->mainTexture, menus.altAnimalColors[2]);
    EXPECT_EQ(store.GetInt("colorIndex"), 2);
    EXPECT_EQ(scene->audio().recentOneShots.back().clip, sim->sounds().uiClickSound2->name);
    menus.SetColor8();
    EXPECT_EQ(menus.playerMat->mainTexture, menus.altAnimalColors[7]);
}

TEST_F(GameTest, VolumeStepsTheGaugeAndTheMasterVolumeUnsaved) {
    StartGame();
    Menus& menus = sim->menus();
    ASSERT_EQ(menus.volumeSprites.size(), 10u);
    // A marker no gauge update would write: if it survives VolumeUp at full volume, the sprites
    // were not touched.
    menus.volumeSprites[3]->spriteName = "scene's own";
    menus.VolumeUp();  // already full: nothing, not even the gauge
    EXPECT_EQ(menus.volumeLevel, 10);
    EXPECT_EQ(menus.volumeSprites[3]->spriteName, "scene's own");
    // Eight steps down from 10 leave 2, which is a master volume of 0.2. Index 1 is then the last
    // filled slot and index 2 the first empty one.
    for (int i = 0; i < 8; ++i) menus.VolumeDown();
    EXPECT_FLOAT_EQ(scene->audio().masterVolume, 0.2f);
    EXPECT_EQ(menus.volumeSprites[1]->spriteName, "Slot2Filled");
    EXPECT_EQ(menus.volumeSprites[2]->spriteName, "Slot 2");
    // Only two steps are left, so the third must stop at 0 and not go negative.
    for (int i = 0; i < 3; ++i) menus.VolumeDown();
    EXPECT_EQ(menus.volumeLevel, 0);
    EXPECT_FALSE(store.HasKey("volumeLevel"));
}

TEST_F(GameTest, SettingsComeBackAfterARestartAndTheVolumeDoesNot) {
    StartGame({{"curLevel", 20}});
    Menus& menus = sim->menus();
    menus.TurnShadowsOn();
    menus.TurnBloodOn();
    menus.SetDualJoysticks();
    menus.SetQualityLow();
    menus.FreeCamera();
    menus.SetColor5();
    // The one change here that must be lost: it takes the level from 10 to 9, and the restart is
    // expected to bring back 10.
    menus.VolumeDown();
    StartGame();  // the same store, as reopening the app
    EXPECT_EQ(sim->sky().gameDirLight->shadows, engine::LightShadows::Soft);
    EXPECT_TRUE(sim->hits().IsBloodOn());
    EXPECT_TRUE(bear->isDualJoysticks);
    // The menus reference was taken before the restart, so the checks go through sim again to
    // reach the current game.
    EXPECT_TRUE(sim->menus().dualJoysticks[0]->activeSelf());
    EXPECT_FLOAT_EQ(scene->render().fogEndDistance, 70);
    EXPECT_FALSE(bear->cameraIsLocked);
    EXPECT_FALSE(scene->FindComponent<MobileVarrowCamera>()->lockedCamera);
    EXPECT_EQ(sim->menus().playerMat->mainTexture, sim->menus().altAnimalColors[4]);
    EXPECT_EQ(sim->menus().volumeLevel, 10);
    EXPECT_FLOAT_EQ(scene->audio().masterVolume, 1);
}

TEST_F(GameTest, LinkButtonsOpenOnlyTheirConfiguredAddresses) {
    StartGame();
    Menus& menus = sim->menus();
    // The table points at the address fields rather than copying their text, so each button is
    // compared with whatever the scene has configured.
    const std::pair<void (Menus::*)(), std::string*> links[] = {{&Menus::VisitFacebook, &menus.facebookUrl},
                                                                {&Menus::VisitTwitter, &menus.twitterUrl},
                                                                {&Menus::MoreGames, &menus.moreGamesUrl},
                                                                {&Menus::VisitGame1, &menus.game1Url},
                                                                {&Menus::VisitGame2, &menus.game2Url}};
    for (auto [open, address] : links) {
        (menus.*open)();
        ASSERT_FALSE(scene->app().openedLinks.empty());
        EXPECT_EQ(scene->app().openedLinks.back(), *address);
    }
    menus.RateThisGame();
    EXPECT_EQ(scene->app().openedLinks.back(), sim->flow().myQuilloHandler->ratingUrl);
    // The count is taken before the refused calls. The last entry would look the same whether they
    // were ignored or not, but the count would not.
    size_t opened = scene->app().openedLinks.size();
    menus.facebookUrl = "javascript:alert(1)";
    menus.VisitFacebook();
    sim->flow().myQuilloHandler->ratingUrl = "file:///etc/passwd";
    menus.RateThisGame();
    EXPECT_EQ(scene->app().openedLinks.size(), opened);
}

TEST_F(GameTest, BloodSettingDecidesWhetherBitesAndPoisonShowTheirEffects) {
    StartGame();
    engine::GameObject* wolf = scene->Instantiate(*scene->FindTemplate("Wolf"), {0, 0, 40}, engine::Quat{});
    auto* fighter = wolf->GetComponent<EnemyAggressiveScript>();
    ASSERT_NE(fighter, nullptr);
    // Both settings are chosen explicitly, so the result does not depend on what the game starts
    // with.
    for (bool on : {false, true}) {
        if (on) sim->menus().TurnBloodOn();
        else sim->menus().TurnBloodOff();
        // The play counters run on through both rounds, so each round compares the increase since
        // this point.
        int bites = fighter->bitParticleEffect->timesPlayed(), poisons = fighter->poisonParticleEffect->timesPlayed();
        // Health far above the bite keeps the wolf alive for both rounds.
        fighter->curHealth = 1000;
        fighter->Bitten(1, true, false);
        EXPECT_EQ(fighter->bitParticleEffect->timesPlayed() - bites, on ? 1 : 0) << "blood " << on;
        EXPECT_EQ(fighter->poisonParticleEffect->timesPlayed() - poisons, on ? 1 : 0) << "blood " << on;
        // Ends the poison so that the next round begins with an unpoisoned animal and its count
        // starts from a fresh bite.
        fighter->StopPoison();
    }
}
