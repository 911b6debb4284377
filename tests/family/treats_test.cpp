// The treat stock and a drop: refused without stock, bond or wait; eaten by
// the family 2 s after the drop and gone half a second later.

#include "family_fixture.h"

// The stock of treat 1 goes 1, 3, 2, 2, 1: a refused drop costs nothing. The refused drop of treat
// 0 starts no wait either, as the next drop succeeds without a pause.
TEST_F(FamilyTest, ADropNeedsStockABondAndTheWait) {
    StartGame();
    kin().GainTreat(1);
    kin().SpawnTreat(1);
    EXPECT_EQ(kin().treatCounts[1], 1) << "no bond";
    Bond(0);
    kin().SpawnTreat(0);
    EXPECT_EQ(kin().treatCounts[0], 0) << "no stock";
    kin().GainTreat(1);
    kin().GainTreat(1);
    // Read after the bond and the gains, so the 100 comes from the drop alone.
    int experience = sim->levels().curExperience;
    kin().SpawnTreat(1);
    EXPECT_EQ(kin().treatCountLabels[1]->text, "2x");
    EXPECT_EQ(store.GetInt("TreatCount1"), 2);
    EXPECT_EQ(sim->levels().curExperience, experience + 100);
    kin().SpawnTreat(1);
    EXPECT_EQ(kin().treatCounts[1], 2) << "within 5 s of the last drop";
    Advance(5.1);
    kin().SpawnTreat(1);
    EXPECT_EQ(kin().treatCounts[1], 1);
}

TEST_F(FamilyTest, TheFamilyWalksToTheTreatEatsItAndFollowsAgain) {
    StartGame();
    Bond(0);
    kin().GainTreat(2);
    MateBehaviorController* mate = Controller(Candidate(0));
    kin().SpawnTreat(2);
    GameObject* treat = mate->curTreat.get();
    ASSERT_NE(treat, nullptr);
    // The mate cannot act while it walks to the treat, so the sit below is dropped and not kept
    // for later.
    EXPECT_FALSE(mate->canAct);
    kin().SetMateSit();
    Advance(2.1);
    EXPECT_TRUE(mate->canAct);
    // The raw treat pointer is still good here; after the next half second only the handle in
    // curTreat may be asked.
    EXPECT_NEAR(engine::Vec3::Distance(Candidate(0)->transform.position(), treat->transform.position()), 1.0f, 0.2f);
    Advance(0.5);
    EXPECT_EQ(mate->curTreat.get(), nullptr) << "destroyed half a second after arrival";
    Advance(1.5);
    EXPECT_EQ(std::string(mate->ModeName()), "following") << "the sit sent while it walked was lost";
}
