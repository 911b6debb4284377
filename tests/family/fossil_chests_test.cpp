// Fossils turned into chests and the facts they open.

#include <algorithm>

#include "engine/collider.h"
#include "game_fixture.h"
#include "family/collectable_fossil.h"

using engine::GameObject;

// Adds nothing to GameTest; it groups the chest tests under a name of their own.
class ChestTest : public GameTest {};

TEST_F(ChestTest, AFossilBecomesAChestThatShowsItsFact) {
    StartGame();
    Advance(1);  // the fossils are placed one every 0.1 s
    GameObject* fossil = nullptr;
    // The tag is tested before the component is read, because the result of GetComponent is used
    // without a null check.
    for (const auto& o : scene->objects())
        if (!o->destroyed() && o->tag == "Fossil" && o->GetComponent<CollectableFossil>()->index == 3) fossil = o.get();
    ASSERT_NE(fossil, nullptr);
    // Touching the fossil is all it takes: the pickup saves its own key, raises the count of bones
    // and marks the chest with the same index as found.
    bear->transform().SetPosition(fossil->transform.position());
    Advance(0.1);
    // Destroying the fossil does not clear this raw pointer, so IsLive has to tell whether the
    // object still exists.
    EXPECT_TRUE(fossil == nullptr || !GameObject::IsLive(fossil));
    EXPECT_EQ(store.GetInt("Fossil3"), 1);
    EXPECT_EQ(store.GetInt("BonesFound"), 1);
    EXPECT_TRUE(sim->chests().chestsFound[3]);
    EXPECT_TRUE(sim->chests().treasureChestSprites[3]->enabled());
    EXPECT_EQ(sim->hud().announcementLabel->text, "You found a chest!");

    sim->chests().OpenChest2();  // not found: nothing at all
    EXPECT_FALSE(sim->chests().animalFactPanel->activeSelf());
    sim->chests().OpenChest3();
    EXPECT_TRUE(sim->chests().animalFactPanel->activeSelf());
    // Chests count from 0 and titles from 1, so chest 3 shows fact 4.
    EXPECT_EQ(sim->chests().animalFactPanelTitle->text, "Fact #4");
    EXPECT_EQ(sim->chests().animalFactLabel->text, "Despite their massive size, bears are very fast runners and climbers!");
    sim->chests().CloseFactPanel();
    EXPECT_FALSE(sim->chests().animalFactPanel->activeSelf());
}

TEST_F(ChestTest, ACollectedFossilIsNotPlacedAgainAndItsChestOpensAtOnce) {
    // Two of the eight fossils are saved as found, which leaves six to place.
    StartGame({{"Fossil0", 1}, {"Fossil7", 1}});
    Advance(1);
    int placed = 0;
    for (const auto& o : scene->objects())
        if (!o->destroyed() && o->tag == "Fossil") {
            int i = o->GetComponent<CollectableFossil>()->index;
            EXPECT_NE(i, 0);
            EXPECT_NE(i, 7);
            ++placed;
        }
    EXPECT_EQ(placed, 6);
    // No fossil was touched in this game, so the chest can open only because the start restored it
    // from the saved key.
    sim->chests().OpenChest0();
    EXPECT_EQ(sim->chests().animalFactPanelTitle->text, "Fact #1");
    EXPECT_EQ(sim->chests().animalFactLabel->text,
              "Bears hibernate in the winter. Hibernation is a deep sleep that typically lasts 5-7 months!");
    sim->chests().OpenChest7();  // while open: the texts are replaced
    EXPECT_EQ(sim->chests().animalFactPanelTitle->text, "Fact #8");
    EXPECT_EQ(sim->chests().animalFactLabel->text, "Kodiak Bears are the largest bears and males can weigh over 1,500 pounds!");
}

