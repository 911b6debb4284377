/*
 * Starts whole games from chosen stores and checks what the start makes of the saved values:
 * level, health and size, the den, the family, the settings and the fossils. StartGame builds and
 * runs the scene in one go; where a value has to be read before the start changes it, BuildGame
 * and RunGame are called apart. Effects with a delay are checked just before and just after their
 * time. Tests that start several games clear the store first, so no key of one round reaches the
 * next. The last tests erase the progress, cancel the erase and open its prompt over a menu.
 */
#include <set>

#include "engine/effects.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_behavior_controller.h"
#include "game_fixture.h"
#include "family/collectable_fossil.h"
#include "wildlife/proximity_enemy_spawner.h"

using engine::Vec3;

namespace {

// Compares in the horizontal plane only, so a candidate may stand higher or lower than its spawn
// point. The small tolerance absorbs float error and does not accept a candidate that is merely
// near.
bool AtSomeSpawnPoint(const SimManager& sim, const engine::GameObject& candidate) {
    for (auto* spawner : sim.pools().enemySpawnPoints)
        if (HorizontalDistance(spawner->transform().position(), candidate.transform.position()) < 1e-3f) return true;
    return false;
}

}  // namespace

TEST_F(GameTest, FirstStartOnAnEmptyStore) {
    BuildGame();
    // Read between building and running: with no den saved, the start must leave the bear where
    // the scene put it.
    Vec3 placed = Object("Bear")->transform.position();
    RunGame();
    EXPECT_EQ(SimManager::instance, sim);
    EXPECT_EQ(sim->levels().curLevel, 1);
    EXPECT_EQ(sim->levels().curExperience, 0);
    EXPECT_EQ(sim->levels().experienceLabel->text, "0/1,000");
    EXPECT_EQ(sim->vitals().curHealth, 100);
    EXPECT_EQ(sim->vitals().maxHealth, 100);
    EXPECT_FLOAT_EQ(sim->vitals().healthSlider->value, 1);
    EXPECT_FLOAT_EQ(sim->vitals().energySlider->value, 1);
    // Sliders run from 0 to 1; hunger and thirst begin half full, which the stats panel shows as
    // 50%.
    EXPECT_FLOAT_EQ(sim->vitals().hungerSlider->value, 0.5f);
    EXPECT_FLOAT_EQ(sim->vitals().thirstSlider->value, 0.5f);
    EXPECT_EQ(sim->menus().playerMat->mainTexture, sim->menus().altAnimalColors[0]);
    EXPECT_FALSE(sim->den().denIsDiscovered);
    EXPECT_EQ(bear->transform().position(), placed);
    for (Label* label : sim->family().treatCountLabels) EXPECT_EQ(label->text, "0x");
    // Without a bond each candidate is put at one of the enemies' spawn points.
    for (GameObject* candidate : sim->family().mateAnimals) EXPECT_TRUE(AtSomeSpawnPoint(*sim, *candidate)) << candidate->name;
    EXPECT_FALSE(sim->family().hasPup1 || sim->family().hasPup2 || sim->family().mateIsBonded);
    EXPECT_TRUE(sim->levels().lockedAttack2Button->activeSelf());
    EXPECT_TRUE(sim->levels().lockedAttack3Button->activeSelf());
    EXPECT_TRUE(sim->menus().singleJoystick->activeSelf());
    for (GameObject* stick : sim->menus().dualJoysticks) EXPECT_FALSE(stick->activeSelf());
    EXPECT_TRUE(sim->sky().isDaytime);
    EXPECT_EQ(sim->menus().stats_healthLabel->text, "100/100");
    EXPECT_EQ(sim->menus().stats_hungerLabel->text, "50%");
    // The one-stick layout is applied through its setting, which saves it.
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"ControlSettings", 0}}));
}

// Health starts at the level's maximum and not at a saved value. The next level needs 1000 + 500 *
// (level - 1) experience, so level 2 needs 1,500. The size grows by a sixtieth for this one level.
TEST_F(GameTest, StoredLevelSetsHealthExperienceAndSize) {
    StartGame({{"curLevel", 2}, {"curExperience", 700}});
    EXPECT_EQ(sim->vitals().maxHealth, 121);
    EXPECT_EQ(sim->vitals().curHealth, 121);
    EXPECT_EQ(sim->levels().experienceToNextLevel, 1500);
    EXPECT_EQ(sim->levels().experienceLabel->text, "700/1,500");
    EXPECT_EQ(bear->attackDamage, 3);
    EXPECT_EQ(bear->curLevel, 2);
    EXPECT_FLOAT_EQ(bear->transform().localScale.x, 1 + 1.0f / 60);
    EXPECT_EQ(sim->menus().stats_healthLabel->text, "121/121");
}

TEST_F(GameTest, LevelTenUnlocksTheBiteButNeverTheRoll) {
    StartGame({{"curLevel", 10}});
    // The second attack opens at start-up from the saved level alone, while the third stays
    // locked.
    EXPECT_FALSE(sim->levels().lockedAttack2Button->activeSelf());
    EXPECT_TRUE(sim->levels().lockedAttack3Button->activeSelf());
}

TEST_F(GameTest, FoundDenPlacesTheBearInside) {
    // In the free camera style the camera leaves the bear's heading alone.
    StartGame({{"DenFound", 1}, {"CameraStyle", 1}});
    EXPECT_TRUE(sim->den().denIsDiscovered);
    // The den found in an earlier game makes the start treat the bear as already inside, so the
    // den's menu shows without any contact with the zone.
    EXPECT_TRUE(sim->den().isInDen);
    EXPECT_LT(Vec3::Distance(bear->transform().position(), sim->den().denCenterTransform->transform.position()), 1e-3f);
    EXPECT_NEAR(bear->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(sim->den().denActions->activeSelf());
    EXPECT_FALSE(sim->den().outsideActions->activeSelf());
    EXPECT_EQ(sim->den().denMapIcon->spriteName, "houseIcon");
}

TEST_F(GameTest, TreatStockShowsAsCountAndX) {
    StartGame({{"TreatCount0", 0}, {"TreatCount1", 3}, {"TreatCount2", 12}});
    EXPECT_EQ(sim->family().treatCounts, (std::vector<int>{0, 3, 12}));
    EXPECT_EQ(sim->family().treatCountLabels[1]->text, "3x");
    EXPECT_EQ(sim->family().treatCountLabels[2]->text, "12x");
}

// The mate's level is held between 1 and 50, and the other values follow from the held level. A
// stored 77 becomes 50, which needs 1000 + 500 * 49 = 25,500 experience; level 12 bites with (11 /
// 6 + 1) * 5 = 14.2, rounded up to 15.
TEST_F(GameTest, MateLevelIsClampedAndBondedCandidateStandsByTheBear) {
    const std::pair<int, int> clamps[] = {{0, 1}, {77, 50}, {12, 12}};
    for (auto [storedLevel, level] : clamps) {
        // The store outlives a game, so the last round's keys are removed first.
        store.DeleteAll();
        StartGame({{"HasMate", 1}, {"mateCurrentLevel", storedLevel}, {"Mate1", 1}});
        EXPECT_EQ(sim->family().mateCurrentLevel, level);
        EXPECT_EQ(sim->family().mateExperienceToNextLevel, 1000 + 500 * (level - 1));
        EXPECT_TRUE(sim->family().mateIsBonded);
        GameObject* bonded = sim->family().mateAnimals[1];
        // An offset of up to 4 on both axes gives a distance of at most 4 times the root of two,
        // about 5.66.
        EXPECT_LE(HorizontalDistance(bonded->transform.position(), bear->transform().position()), 4 * 1.4143f);
        EXPECT_TRUE(bonded->GetComponent<MateBehaviorController>()->isBonded);
        EXPECT_EQ(bonded->GetComponent<MateAggressiveScript>()->attackDamage,
                  static_cast<int>(std::ceil(((level - 1) / 6.0f + 1) * 5)));
        // Only the candidate with its own key is brought to the bear.
        EXPECT_TRUE(AtSomeSpawnPoint(*sim, *sim->family().mateAnimals[0]));
    }
}

// HasMate alone decides whether there is a bond. With no candidate's key beside it nobody is
// placed by the bear, yet the level takes its lowest value and the loss of happiness still begins
// after about 10 s.
TEST_F(GameTest, MateKeyWithoutABondedCandidateStillCountsAsBonded) {
    StartGame({{"HasMate", 1}});
    EXPECT_TRUE(sim->family().mateIsBonded);
    EXPECT_EQ(sim->family().mateCurrentLevel, 1);
    for (GameObject* candidate : sim->family().mateAnimals) EXPECT_TRUE(AtSomeSpawnPoint(*sim, *candidate));
    EXPECT_FALSE(sim->family().mateLoseHappiness);
    Advance(10.1);
    EXPECT_TRUE(sim->family().mateLoseHappiness);
}

TEST_F(GameTest, SavedCubsComeBackNearTheDenWithTheirLevels) {
    StartGame({{"HasPup1", 1}, {"pup1CurrentLevel", 0}, {"pup1CurExperience", 40}, {"HasPup2", 1}, {"pup2CurrentLevel", 7}});
    ASSERT_TRUE(sim->family().hasPup1 && sim->family().hasPup2);
    ASSERT_NE(sim->family().pup1Animal.get(), nullptr);
    ASSERT_NE(sim->family().pup2Animal.get(), nullptr);
    EXPECT_EQ(sim->family().pup1CurrentLevel, 0);  // cub levels are used as stored
    EXPECT_EQ(sim->family().pup1CurExperience, 40);
    EXPECT_EQ(sim->family().pup2CurrentLevel, 7);
    EXPECT_EQ(sim->family().pup2ExperienceToNextLevel, 4000);
    // Cubs are placed around the den's centre, not around the bear.
    Vec3 den = sim->den().denCenterTransform->transform.position();
    EXPECT_LE(HorizontalDistance(sim->family().pup1Animal->transform.position(), den), 4 * 1.4143f);
    EXPECT_TRUE(sim->family().pup1Animal->GetComponent<MateBehaviorController>()->isHatched);
    EXPECT_FLOAT_EQ(sim->family().pup2Animal->transform.localScale.x, 6 / 50.0f + 0.5f);
}

// The low quality is stored as -1 and becomes engine level 0. It also shortens the fog, the
// camera's far plane and the radius in which enemies spawn.
TEST_F(GameTest, SettingsAreAppliedFromTheStore) {
    StartGame({{"ControlSettings", 1}, {"ActivateShadows", 1}, {"ActivateBlood", 1}, {"GameQuality", -1}, {"colorIndex", 3}});
    EXPECT_TRUE(bear->isDualJoysticks);
    EXPECT_FALSE(sim->menus().singleJoystick->activeSelf());
    for (GameObject* stick : sim->menus().dualJoysticks) EXPECT_TRUE(stick->activeSelf());
    EXPECT_EQ(sim->sky().gameDirLight->shadows, engine::LightShadows::Soft);
    EXPECT_TRUE(sim->hits().IsBloodOn());
    EXPECT_FLOAT_EQ(scene->render().fogEndDistance, 70);
    EXPECT_FLOAT_EQ(sim->menus().enemySpawnCollider->radius, 30);
    EXPECT_FLOAT_EQ(scene->FindWithTag("MainCamera")->GetComponent<engine::Camera>()->farClipPlane, 80);
    EXPECT_EQ(scene->quality().level, 0);
    EXPECT_EQ(sim->menus().playerMat->mainTexture, sim->menus().altAnimalColors[3]);
    // The layout switch at start-up is silent.
    EXPECT_TRUE(scene->audio().recentOneShots.empty());
}

// A stored 0 and an unknown 5 are handled alike: nothing is applied, and the number stays in the
// store as it was.
TEST_F(GameTest, MediumQualityOrNoneKeepsTheScenesOwnSettings) {
    for (int stored : {0, 5}) {
        store.DeleteAll();
        BuildGame({{"GameQuality", stored}});
        // The scene's own values must be read before RunGame, where the settings are applied.
        float fog = scene->render().fogEndDistance;
        int level = scene->quality().level;
        RunGame();
        EXPECT_EQ(scene->render().fogEndDistance, fog);
        EXPECT_EQ(scene->quality().level, level);
        EXPECT_EQ(store.GetInt("GameQuality"), stored);
    }
}

TEST_F(GameTest, UnknownFurIndexFallsBackToTheFirstFur) {
    StartGame({{"colorIndex", 99}});
    EXPECT_EQ(sim->menus().playerMat->mainTexture, sim->menus().altAnimalColors[0]);
    EXPECT_EQ(store.GetInt("colorIndex"), 99);  // what could not be read is left as it was
}

// The delay is 10 s: at 9.9 s neither drains, and at 10.1 s both do.
TEST_F(GameTest, HungerAndThirstStartDrainingAfterTheDelay) {
    StartGame();
    Advance(9.9);
    EXPECT_FALSE(sim->vitals().loseHunger || sim->vitals().loseThirst);
    Advance(0.2);
    EXPECT_TRUE(sim->vitals().loseHunger && sim->vitals().loseThirst);
}

// At one in four, 200 seeds should give about 50 rainy games. The limits lie about four standard
// deviations away on either side, wide enough for chance but too narrow for a chance of, say, one
// in two.
TEST_F(GameTest, RainStartsAboutOneGameInFour) {
    int rainy = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        store.DeleteAll();
        StartGame({}, seed);
        // Flag, particles and sound must agree from the start.
        if (sim->sky().isRaining) {
            ++rainy;
            EXPECT_TRUE(sim->sky().rainParticles->isPlaying());
            EXPECT_TRUE(sim->sky().rainAudio->isPlaying());
        }
    }
    EXPECT_GT(rainy, 25);
    EXPECT_LT(rainy, 75);
}

TEST_F(GameTest, FossilsAlreadyFoundAreNotPlacedAgain) {
    StartGame({{"Fossil3", 1}});
    Advance(1.0);
    // A set, because the order in which the fossils are placed does not matter here.
    std::set<int> placed;
    for (GameObject* fossil : scene->FindGameObjectsWithTag("Fossil"))
        placed.insert(fossil->GetComponent<CollectableFossil>()->index);
    EXPECT_EQ(placed, (std::set<int>{0, 1, 2, 4, 5, 6, 7}));
    EXPECT_TRUE(sim->chests().chestsFound[3]);
    EXPECT_FALSE(sim->chests().chestsFound[2]);
}

TEST_F(GameTest, FossilsAppearOneEveryTenthOfASecond) {
    StartGame();
    // The sequence starts at start-up and waits 0.1 s after each fossil.
    EXPECT_EQ(scene->FindGameObjectsWithTag("Fossil").size(), 1u);
    // Fossils come at 0, 0.1, 0.2 and 0.3 s, which makes four by 0.35 s.
    Advance(0.35);
    EXPECT_EQ(scene->FindGameObjectsWithTag("Fossil").size(), 4u);
    Advance(0.5);
    // The eighth comes at 0.7 s, and by 0.85 s there must be no ninth.
    EXPECT_EQ(scene->FindGameObjectsWithTag("Fossil").size(), 8u);
}

TEST_F(GameTest, EscapeQuits) {
    StartGame();
    scene->input().Tap(engine::Key::Escape);
    // The key is read during a frame, so one has to run before the request shows.
    scene->Frame(kFrame);
    EXPECT_TRUE(scene->app().quitRequested);
}

// Values outside 1 to 50 move to the nearer end, down to the smallest and up to the largest
// integer. Health is worked out from the corrected level, so it stays usable.
TEST_F(GameTest, ADamagedSavedLevelIsReadAsTheNearestLevel) {
    const std::pair<int, int> cases[] = {{INT32_MIN, 1}, {-4, 1}, {0, 1}, {51, 50}, {INT32_MAX, 50}};
    for (auto [stored, level] : cases) {
        store.DeleteAll();
        StartGame({{"curLevel", stored}});
        EXPECT_EQ(sim->levels().curLevel, level) << stored;
        EXPECT_EQ(sim->vitals().maxHealth, MaxHealthForLevel(level)) << stored;
        // A hit that takes exactly 10 shows that health is an ordinary number and not the result
        // of an overflow.
        bear->HurtPlayer(10);
        EXPECT_EQ(sim->vitals().curHealth, sim->vitals().maxHealth - 10) << "a hit still hurts at " << stored;
        EXPECT_EQ(store.GetInt("curLevel"), stored);  // nothing is rewritten until the level changes
    }
    // Cub levels are used as stored; the formulas must still hold.
    EXPECT_EQ(ExperienceForLevel(INT32_MIN), INT32_MIN);
    // The formulas stop at the limits of a 32-bit integer and do not wrap round: 1000 + 500 *
    // (level - 1) for the lowest level would be far below what fits.
    EXPECT_EQ(MaxHealthForLevel(INT32_MAX), INT32_MAX);
}

// ---- the erase of all progress ----

TEST_F(GameTest, ErasingLeavesOnlyTheFurKeyAndRestartsAtTheSpawnPoint) {
    // Each value differs from that of a fresh game, so one the erase missed would stand out.
    StartGame({{"curLevel", 12}, {"curExperience", 300}, {"DenFound", 1}, {"HasMate", 1}, {"Mate0", 1},
               {"HasPup1", 1}, {"pup1CurrentLevel", 3}, {"DinosEaten", 9}, {"colorIndex", 5}, {"Fossil2", 1}});
    Advance(1.0);  // the fossils are placed, and the found ones marked, over the first 0.7 s
    GameObject* cub = sim->family().pup1Animal.get();
    ASSERT_NE(cub, nullptr);
    // Taken while the cub lives, to ask later whether it was destroyed.
    engine::ObjectHandle cubHandle(cub);

    sim->menus().PromptForReset();
    EXPECT_TRUE(sim->menus().resetPromptPanel->activeSelf());
    sim->flow().ResetData();

    // Even the control setting that the start saves is gone; the fur key alone remains, set from 5
    // back to 0.
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"colorIndex", 0}}));
    EXPECT_FALSE(sim->menus().resetPromptPanel->activeSelf());
    EXPECT_EQ(sim->levels().curLevel, 1);
    EXPECT_EQ(sim->levels().experienceLabel->text, "0/1,000");
    EXPECT_EQ(bear->attackDamage, 2);
    EXPECT_FLOAT_EQ(bear->transform().localScale.x, 1);
    // The values are reset at once, but the bear itself returns only after a wait of more than 4
    // s.
    EXPECT_FALSE(bear->isAlive);
    EXPECT_FALSE(sim->den().denIsDiscovered || sim->family().mateIsBonded || sim->family().mateIsFollowing || sim->family().hasPup1);
    EXPECT_EQ(sim->den().denMapIcon->spriteName, "hiddenObject");
    EXPECT_EQ(sim->menus().playerMat->mainTexture, sim->menus().altAnimalColors[0]);
    EXPECT_TRUE(sim->levels().lockedAttack2Button->activeSelf());
    EXPECT_TRUE(sim->family().mateLockedPanel->activeSelf());
    // Both covers are up: the cub is locked again for want of a bond, and the panel that a birth
    // hides is back.
    EXPECT_TRUE(sim->family().pup1LockedPanel->activeSelf() && sim->family().pup1AvailablePanel->activeSelf());
    for (GameObject* candidate : sim->family().mateAnimals) EXPECT_FALSE(candidate->GetComponent<MateBehaviorController>()->isBonded);

    Advance(4.0);
    EXPECT_FALSE(bear->isAlive);
    EXPECT_FALSE(cubHandle);  // destroyed at the end of the frame
    Advance(0.6);
    EXPECT_TRUE(bear->isAlive);
    EXPECT_LT(HorizontalDistance(bear->transform().position(), sim->flow().playerSpawnPoint->transform.position()), 1e-3f);
    EXPECT_EQ(sim->vitals().curHealth, 100);
    EXPECT_FLOAT_EQ(sim->vitals().hungerAmount, 0.5f);
    // The return to the spawn point must leave the store as the erase left it.
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"colorIndex", 0}}));
    // Chests found before stay found until the next start.
    EXPECT_TRUE(sim->chests().chestsFound[2]);
}

TEST_F(GameTest, CancellingTheEraseChangesNothing) {
    StartGame({{"curLevel", 4}, {"DinosDefeated", 7}});
    // A copy made after the start, since starting a game may save settings of its own.
    auto before = store.All();
    sim->menus().PromptForReset();
    sim->menus().CancelReset();
    EXPECT_FALSE(sim->menus().resetPromptPanel->activeSelf());
    EXPECT_EQ(store.All(), before);
    EXPECT_EQ(sim->levels().curLevel, 4);
}

TEST_F(GameTest, ThePromptClosesAnOpenMenu) {
    StartGame();
    sim->menus().ToggleHUDPanel();
    // Stops the test if the menu did not open, as finding it closed later would then mean nothing.
    ASSERT_TRUE(sim->menus().hudPanel->activeSelf());
    EXPECT_TRUE(sim->menus().statsPanel->activeSelf());
    sim->menus().PromptForReset();
    EXPECT_FALSE(sim->menus().hudPanel->activeSelf());
    EXPECT_FALSE(sim->menus().statsPanel->activeSelf());
    EXPECT_TRUE(sim->menus().resetPromptPanel->activeSelf());
}
