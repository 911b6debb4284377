/*
 * Erases all progress from the prompt and checks the result in two stages: what ResetData changes
 * at once, and what the bear's return some seconds later restores. Cancelling must leave the store
 * as it was, and opening the prompt must close the menu behind it. The store is compared as a
 * whole, so a key left behind or written anew fails the test.
 */
#include "family/mate_behavior_controller.h"
#include "game_fixture.h"

TEST_F(GameTest, ErasingLeavesOnlyTheFurKeyAndRestartsAtTheSpawnPoint) {
    StartGame({{"curLevel", 12}, {"curExperience", 300}, {"DenFound", 1}, {"HasMate", 1}, {"Mate0", 1},
               {"HasPup1", 1}, {"pup1CurrentLevel", 3}, {"DinosEaten", 9}, {"colorIndex", 5}, {"Fossil2", 1}});
    Advance(1.0);  // the fossils are placed, and the found ones marked, over the first 0.7 s
    GameObject* cub = sim->pup1Animal;
    ASSERT_NE(cub, nullptr);
    // The raw pointer cannot tell that the cub is gone; the handle turns false once it is
    // destroyed.
    engine::ObjectHandle cubHandle(cub);

    sim->PromptForReset();
    EXPECT_TRUE(sim->resetPromptPanel->activeSelf());
    sim->ResetData();

    // The fur key is kept but goes from 5 to 0; every other key must be gone.
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"colorIndex", 0}}));
    EXPECT_FALSE(sim->resetPromptPanel->activeSelf());
    EXPECT_EQ(sim->levels().curLevel, 1);
    EXPECT_EQ(sim->levels().experienceLabel->text, "0/1,000");
    EXPECT_EQ(bear->attackDamage, 2);
    EXPECT_FLOAT_EQ(bear->transform().localScale.x, 1);
    // The bear counts as not alive from the erase until it returns at the spawn point, between 4.0
    // and 4.6 s later.
    EXPECT_FALSE(bear->isAlive);
    EXPECT_FALSE(sim->denIsDiscovered || sim->mateIsBonded || sim->mateIsFollowing || sim->hasPup1);
    EXPECT_EQ(sim->denMapIcon->spriteName, "hiddenObject");
    EXPECT_EQ(sim->playerMat->mainTexture, sim->altAnimalColors[0]);
    EXPECT_TRUE(sim->levels().lockedAttack2Button->activeSelf());
    EXPECT_TRUE(sim->mateLockedPanel->activeSelf());
    EXPECT_TRUE(sim->pup1LockedPanel->activeSelf() && sim->pup1AvailablePanel->activeSelf());
    for (GameObject* candidate : sim->mateAnimals) EXPECT_FALSE(candidate->GetComponent<MateBehaviorController>()->isBonded);

    Advance(4.0);
    EXPECT_FALSE(bear->isAlive);
    EXPECT_FALSE(cubHandle);  // destroyed at the end of the frame
    Advance(0.6);
    EXPECT_TRUE(bear->isAlive);
    EXPECT_LT(HorizontalDistance(bear->transform().position(), sim->playerSpawnPoint->transform.position()), 1e-3f);
    EXPECT_EQ(sim->vitals().curHealth, 100);
    EXPECT_FLOAT_EQ(sim->vitals().hungerAmount, 0.5f);
    // Checked again because the return must not write any progress back.
    EXPECT_EQ(store.All(), (std::map<std::string, int>{{"colorIndex", 0}}));
    // Chests found before stay found until the next start.
    EXPECT_TRUE(sim->chestsFound[2]);
}

TEST_F(GameTest, CancellingTheEraseChangesNothing) {
    StartGame({{"curLevel", 4}, {"DinosDefeated", 7}});
    // Copied after the start, so keys that the start itself writes are part of the comparison.
    auto before = store.All();
    sim->PromptForReset();
    sim->CancelReset();
    EXPECT_FALSE(sim->resetPromptPanel->activeSelf());
    EXPECT_EQ(store.All(), before);
    EXPECT_EQ(sim->levels().curLevel, 4);
}

TEST_F(GameTest, ThePromptClosesAnOpenMenu) {
    StartGame();
    sim->ToggleHUDPanel();
    // Without an open menu the checks below would prove nothing, so the test stops here if it did
    // not open.
    ASSERT_TRUE(sim->hudPanel->activeSelf());
    EXPECT_TRUE(sim->statsPanel->activeSelf());
    sim->PromptForReset();
    EXPECT_FALSE(sim->hudPanel->activeSelf());
    EXPECT_FALSE(sim->statsPanel->activeSelf());
    EXPECT_TRUE(sim->resetPromptPanel->activeSelf());
}
