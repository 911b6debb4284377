// The howl, the cuddle and the sleep with their waits and the sleep's timeline.

#include "family_fixture.h"

// Two howls in a row leave canPackHowl true and the experience unchanged, so without a bond no
// wait begins and nothing is earned.
TEST_F(FamilyTest, WithoutABondTheHowlIsTheRoarAloneAndRepeats) {
    StartGame();
    int experience = sim->levels().curExperience;
    kin().PackHowl();
    kin().PackHowl();
    EXPECT_TRUE(kin().canPackHowl);
    EXPECT_EQ(sim->levels().curExperience, experience);
    kin().PackLove();
    EXPECT_TRUE(kin().canPackLove) << "love needs a bond";
}

TEST_F(FamilyTest, TheHowlAndTheLoveWaitTenSecondsAndGiveExperience) {
    StartGame();
    Bond(0);
    MateBehaviorController* mate = Controller(Candidate(0));
    int experience = sim->levels().curExperience;
    kin().PackHowl();
    EXPECT_EQ(std::string(mate->ModeName()), "howling");
    // The second howl falls within the wait and adds nothing, so the gain is 100 and not 200.
    kin().PackHowl();
    EXPECT_EQ(sim->levels().curExperience, experience + 100);
    Advance(1.4);
    EXPECT_EQ(std::string(mate->ModeName()), "following");
    kin().PackLove();
    kin().PackLove();
    EXPECT_EQ(sim->levels().curExperience, experience + 200);
    // This makes 10.1 s since the howl but only 8.7 s since the love. The howl is ready again and
    // the love is not, which shows that each has its own wait.
    Advance(8.7);
    EXPECT_TRUE(kin().canPackHowl);
    EXPECT_FALSE(kin().canPackLove);
}

// Times count from PackSleep: at 1.7 s the day is unchanged, at 1.8 s it has switched and the HUD
// is back, at 4.1 s the mate follows again, and by 5.1 s another sleep is allowed.
TEST_F(FamilyTest, TheSleepHidesTheHudSwitchesTheDayAndWakesTheFamily) {
    StartGame();
    Bond(0);
    MateBehaviorController* mate = Controller(Candidate(0));
    bool day = sim->sky().isDaytime;
    kin().PackSleep();
    EXPECT_FALSE(sim->sky().allGUIObjects->activeSelf());
    EXPECT_EQ(std::string(mate->ModeName()), "sleeping");
    Advance(1.7);
    EXPECT_EQ(sim->sky().isDaytime, day);
    Advance(0.1);
    EXPECT_NE(sim->sky().isDaytime, day);
    EXPECT_TRUE(sim->sky().allGUIObjects->activeSelf());
    Advance(2.3);
    EXPECT_EQ(std::string(mate->ModeName()), "following");
    EXPECT_FALSE(kin().canPackSleep);
    Advance(1.0);
    EXPECT_TRUE(kin().canPackSleep);
}
