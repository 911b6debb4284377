// Meeting a candidate through its volume, the bond and its saved keys, the
// family's commands and the den entry's covers.

#include "family_fixture.h"

// Candidate 1 makes a leftover index visible, since leaving the volume puts currentBondIndex back
// to 0.
TEST_F(FamilyTest, TheBondIsOfferedInTheVolumeMadeOnThePressAndSaved) {
    StartGame();
    MeetCandidate(1);
    EXPECT_TRUE(kin().bondButton->activeSelf());
    EXPECT_EQ(kin().currentBondIndex, 1);
    kin().MakeBond();
    EXPECT_FALSE(kin().bondButton->activeSelf());
    EXPECT_EQ(sim->hud().announcementLabel->text, "You have been bonded!");
    EXPECT_TRUE(Controller(Candidate(1))->isBonded);
    EXPECT_TRUE(kin().mateIsBonded && kin().mateIsFollowing);
    // HasMate records that there is a bond and Mate1 which candidate has it; a candidate without a
    // bond gets no key at all, not a zero.
    EXPECT_EQ(store.GetInt("HasMate"), 1);
    EXPECT_EQ(store.GetInt("Mate1"), 1);
    EXPECT_FALSE(store.HasKey("Mate0"));

    // The bonded mate offers nothing again; it walks after the bear and
    // stands within the follow distance.
    WalkAway();
    EXPECT_EQ(kin().currentBondIndex, 0);
    MeetCandidate(1);
    EXPECT_FALSE(kin().bondButton->activeSelf());
    EXPECT_EQ(kin().currentBondIndex, 0);
    // The gap is 40 units, so the mate must cover at least 30 of them within the 8 s.
    bear->transform().SetPosition(Candidate(1)->transform.position() + engine::Vec3{40, 0, 0});
    Advance(8);
    EXPECT_LE(DistanceToBear(Candidate(1)), 10.0f);
}

// A second bond adds a mate and does not replace the first: the level drops from 4 to 1, while the
// 321 experience and the first bond stay.
TEST_F(FamilyTest, ASecondBondStartsTheMateLevelAgainButKeepsItsExperience) {
    StartGame();
    Bond(0);
    kin().mateCurrentLevel = 4;
    kin().mateCurExperience = 321;
    WalkAway();
    Bond(2);
    EXPECT_EQ(kin().mateCurrentLevel, 1);
    EXPECT_EQ(kin().mateCurExperience, 321);
    EXPECT_EQ(store.GetInt("Mate2"), 1);
    EXPECT_EQ(kin().BondedMates().size(), 2u);
}

TEST_F(FamilyTest, FamilyCommandsNeedABondAndReachEachMember) {
    StartGame();
    kin().SetFamilyFollow();
    EXPECT_EQ(std::string(Controller(Candidate(0))->ModeName()), "wandering") << "no bond, no command";
    Bond(0);
    // From here each command asks for a mode other than the one before it, so a command that did
    // nothing would be noticed.
    kin().SetMateSit();
    EXPECT_EQ(std::string(Controller(Candidate(0))->ModeName()), "sitting");
    kin().SetMateIdle();
    EXPECT_EQ(std::string(Controller(Candidate(0))->ModeName()), "wandering");
    kin().SetMateFollow();
    EXPECT_EQ(std::string(Controller(Candidate(0))->ModeName()), "following");
}

TEST_F(FamilyTest, SentHomeAFollowingMateWalksToTheDenAndSits) {
    StartGame();
    Bond(0);
    engine::Vec3 den = sim->den().denCenterTransform->transform.position();
    // From 30 units away the mate has 8 s to come within 5 of the centre and sit down.
    Candidate(0)->transform.SetPosition(den + engine::Vec3{30, 0, 0});
    kin().SetFamilyHome();
    Advance(8);
    EXPECT_EQ(std::string(Controller(Candidate(0))->ModeName()), "sitting");
    EXPECT_LT(engine::Vec3::Distance(Candidate(0)->transform.position(), den), 5.0f);
}

TEST_F(FamilyTest, TheDenEntryUncoversTheMenuByBondAndLevel) {
    StartGame();
    sim->den().EnteredDen();
    EXPECT_TRUE(kin().mateLockedPanel->activeSelf()) << "no bond yet";
    Bond(0);
    // The level is set directly, so the next EnteredDen has to work the covers out again: level 5
    // opens the first cub but not the second.
    sim->levels().curLevel = 5;
    sim->den().EnteredDen();
    // Entering the den ends the following that the bond began.
    EXPECT_FALSE(kin().mateIsFollowing);
    EXPECT_FALSE(kin().mateLockedPanel->activeSelf());
    EXPECT_FALSE(kin().pup1LockedPanel->activeSelf());
    EXPECT_TRUE(kin().pup2LockedPanel->activeSelf()) << "the second cub waits for level 15";
    EXPECT_TRUE(kin().pup1AvailablePanel->activeSelf());
}
