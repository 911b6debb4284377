/*
 * Plays whole games from a chosen store, moves the bear into zones or onto fossils, and checks the
 * menus, the saved keys and the announcements that result. The den, the cave and the chests are
 * read straight from sim, while the HUD and the sky are reached through their own accessors.
 * Contacts and delayed swaps happen as time advances, so a move is followed by a short Advance
 * before anything is checked. What is found goes into the store, and a later StartGame with the
 * same keys must neither announce nor place it again.
 */
#include <algorithm>

#include "engine/collider.h"
#include "game_fixture.h"
#include "player/collectable_fossil.h"

using engine::GameObject;

// Entry and exit go through the zone's contact, as in play. The origin serves as the place
// outside, so it must stay clear of the den's zone.
class DenTest : public GameTest {
protected:
    void EnterDen() {
        bear->transform().SetPosition(Object("DenZone")->transform.position());
        Advance(0.1);
    }
    void LeaveDen() {
        bear->transform().SetPosition({0, 0, 0});
        Advance(0.1);
    }
};

TEST_F(DenTest, FirstEntryDiscoversTheDenOnceInTheSavesHistory) {
    StartGame();
    EnterDen();
    EXPECT_EQ(sim->hud().announcementLabel->text, "Nest Discovered!");
    EXPECT_EQ(store.GetInt("DenFound"), 1);
    EXPECT_EQ(sim->denMapIcon->spriteName, "houseIcon");
    EXPECT_TRUE(sim->denActions->activeSelf());
    EXPECT_FALSE(sim->outsideActions->activeSelf());
    LeaveDen();
    EXPECT_FALSE(sim->denActions->activeSelf());
    EXPECT_TRUE(sim->outsideActions->activeSelf());

    // The label keeps its last text, so it is emptied to make a repeated announcement visible.
    sim->hud().announcementLabel->text = "";
    EnterDen();
    EXPECT_EQ(sim->hud().announcementLabel->text, "") << "announced once";

    // A later game with the den found never announces it.
    StartGame({{"DenFound", 1}});
    EnterDen();
    // The label was not emptied for this game, so only the discovery text is ruled out.
    EXPECT_NE(sim->hud().announcementLabel->text, "Nest Discovered!");
}

TEST_F(DenTest, InAndOutWithinTheSwapDelayEndsOutside) {
    StartGame();
    // Direct calls leave no frame between entry and exit; whichever was called last must decide
    // the menu, even with the first swap still pending.
    sim->EnteredDen();
    sim->ExitDen();
    Advance(0.05);
    EXPECT_TRUE(sim->outsideActions->activeSelf());
    EXPECT_FALSE(sim->denActions->activeSelf());
}

class ChestTest : public GameTest {};

TEST_F(ChestTest, AFossilBecomesAChestThatShowsItsFact) {
    StartGame();
    // The first fossil comes at the start and the eighth at 0.7 s, so after 1 s all are there.
    Advance(1);  // the fossils are placed one every 0.1 s
    GameObject* fossil = nullptr;
    for (const auto& o : scene->objects())
        if (!o->destroyed() && o->tag == "Fossil" && o->GetComponent<CollectableFossil>()->index == 3) fossil = o.get();
    ASSERT_NE(fossil, nullptr);
    bear->transform().SetPosition(fossil->transform.position());
    Advance(0.1);
    // The raw pointer keeps its value after the pickup, so the object's life is asked of IsLive.
    EXPECT_TRUE(fossil == nullptr || !GameObject::IsLive(fossil));
    EXPECT_EQ(store.GetInt("Fossil3"), 1);
    EXPECT_EQ(store.GetInt("BonesFound"), 1);
    // The fossil's index links the saved key, the found flag and the chest's sprite.
    EXPECT_TRUE(sim->chestsFound[3]);
    EXPECT_TRUE(sim->treasureChestSprites[3]->enabled());
    EXPECT_EQ(sim->hud().announcementLabel->text, "You found a chest!");

    sim->OpenChest2();  // not found: nothing at all
    EXPECT_FALSE(sim->animalFactPanel->activeSelf());
    sim->OpenChest3();
    EXPECT_TRUE(sim->animalFactPanel->activeSelf());
    // The title's number is the chest's index plus one.
    EXPECT_EQ(sim->animalFactPanelTitle->text, "Fact #4");
    EXPECT_EQ(sim->animalFactLabel->text, "Despite their massive size, bears are very fast runners and climbers!");
    sim->CloseFactPanel();
    EXPECT_FALSE(sim->animalFactPanel->activeSelf());
}

TEST_F(ChestTest, ACollectedFossilIsNotPlacedAgainAndItsChestOpensAtOnce) {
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
    // Eight fossils less the two saved ones.
    EXPECT_EQ(placed, 6);
    sim->OpenChest0();
    EXPECT_EQ(sim->animalFactPanelTitle->text, "Fact #1");
    EXPECT_EQ(sim->animalFactLabel->text,
              "Bears hibernate in the winter. Hibernation is a deep sleep that typically lasts 5-7 months!");
    sim->OpenChest7();  // while open: the texts are replaced
    EXPECT_EQ(sim->animalFactPanelTitle->text, "Fact #8");
    EXPECT_EQ(sim->animalFactLabel->text, "Kodiak Bears are the largest bears and males can weigh over 1,500 pounds!");
}

TEST_F(DenTest, TheCaveSilencesTheRainWhileTheBearIsInside) {
    StartGame();
    auto enter = [&] {
        bear->transform().SetPosition(Object("CaveZone")->transform.position());
        Advance(0.1);
    };
    auto leave = [&] {
        bear->transform().SetPosition({0, 0, 0});
        Advance(0.1);
    };
    // Dry: the cave changes nothing.
    sim->sky().isRaining = false;
    // Whatever weather the start drew, the dry case must begin in silence.
    sim->sky().rainParticles->Stop();
    sim->sky().rainAudio->Stop();
    enter();
    leave();
    EXPECT_FALSE(sim->sky().rainParticles->isPlaying());
    EXPECT_FALSE(sim->sky().rainAudio->isPlaying());

    // Raining: it fades out inside and back in outside.
    sim->sky().isRaining = true;
    sim->sky().rainParticles->Play();
    sim->sky().rainAudio->volume = 1;
    sim->sky().rainAudio->Play();
    enter();
    EXPECT_FALSE(sim->sky().rainParticles->isPlaying());
    // The fade takes time, so the sound is judged after 3 s and the particles right after entry.
    Advance(3);
    EXPECT_FALSE(sim->sky().rainAudio->isPlaying());
    leave();
    EXPECT_TRUE(sim->sky().rainParticles->isPlaying());
    EXPECT_TRUE(sim->sky().rainAudio->isPlaying());
    Advance(3);
    // The comparison leaves room for a fade that ends a hair below full volume.
    EXPECT_GE(sim->sky().rainAudio->volume, 0.99f);
}
