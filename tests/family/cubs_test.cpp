// A cub born at the den as an egg, once only, and hatched at the next start.

#include "family_fixture.h"

// The birth saves HasPup1 and the cub's level at once; the next start reads them back and makes a
// hatched cub, so hatching needs no key of its own here.
TEST_F(FamilyTest, ACubIsBornOnceAsAnEggAndHatchesAtTheNextStart) {
    StartGame();
    Bond(0);
    kin().BreedPup1();
    GameObject* cub = kin().pup1Animal.get();
    ASSERT_NE(cub, nullptr);
    EXPECT_FALSE(Controller(cub)->isHatched);
    EXPECT_FALSE(kin().pup1AvailablePanel->activeSelf());
    EXPECT_EQ(sim->hud().announcementLabel->text, "You had a bear cub!");
    EXPECT_EQ(store.GetInt("HasPup1"), 1);
    EXPECT_EQ(store.GetInt("pup1CurrentLevel"), 1);
    kin().BreedPup1();
    EXPECT_EQ(kin().pup1Animal.get(), cub) << "a second birth does nothing";

    // This start gets the bond and the birth as saved keys. The cub pointer of the first game is
    // not used past this point.
    StartGame({{"HasMate", 1}, {"Mate0", 1}, {"HasPup1", 1}, {"pup1CurrentLevel", 1}});
    GameObject* hatched = kin().pup1Animal.get();
    ASSERT_NE(hatched, nullptr);
    EXPECT_TRUE(Controller(hatched)->isHatched);
    EXPECT_FALSE(Controller(hatched)->myEgg->activeSelf());
    // The cub has 6 s to close a gap of 30 units to 10 or less.
    bear->transform().SetPosition(hatched->transform.position() + engine::Vec3{30, 0, 0});
    Advance(6);
    EXPECT_LE(DistanceToBear(hatched), 10.0f);
}

TEST_F(FamilyTest, AnEggIgnoresCommandsAndTheResetOfSavedDataTakesTheCubs) {
    StartGame();
    Bond(0);
    kin().BreedPup1();
    GameObject* cub = kin().pup1Animal.get();
    kin().SetPup1Sit();
    // Follow comes last, so a cub that obeyed would have isFollowing set when it is checked.
    kin().SetPup1Follow();
    EXPECT_FALSE(Controller(cub)->isFollowing);
    sim->flow().ResetData();
    // The cub is destroyed at the end of a frame, so time must pass before its handle reads as
    // null.
    Advance(0.1);
    EXPECT_EQ(kin().pup1Animal.get(), nullptr);
    EXPECT_FALSE(kin().hasPup1 || kin().mateIsBonded);
    EXPECT_FALSE(Controller(Candidate(0))->isBonded);
    EXPECT_EQ(std::string(Controller(Candidate(0))->ModeName()), "wandering");
}
