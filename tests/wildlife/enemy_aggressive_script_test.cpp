/*
 * Checks how a wolf decides its moves, strikes, takes hits, dies and goes home. The setup hands
 * out one wolf twenty units from the bear; a test then usually provokes it through its behaviour
 * controller, places the bear at a chosen distance and runs a reaction tick by hand. Delayed
 * effects, such as the bite, the give-up and the carcass's return to its pool, are reached by
 * advancing the scene clock to either side of the moment they fall due.
 */
#include "engine/physics/rigidbody.h"
#include "scenery/smooth_look_at.h"
#include "wildlife_fixture.h"

using engine::GameObject;
using engine::Vec3;

class FightingTest : public WildlifeTest {
protected:
    void SetUp() override {
        StartWild();
        PlaceBear({0, 0, 0});
        wolf = Spawn("Wolf", {0, 0, 20});
        fighter = Fighter(wolf);
    }
    // Puts the bear `d` units from the wolf and runs one reaction tick at once.
    void TickAt(float d) {
        // Measured from where the wolf stands now, because a provoked wolf may have moved since
        // the last tick. No frame runs in between, so the tick sees exactly this distance.
        PlaceBear(wolf->transform.position() + Vec3{0, 0, -d});
        fighter->UpdateReactions();
    }
    void Provoke() { wolf->GetComponent<EnemyBehaviorController>()->React(); }

    GameObject* wolf = nullptr;
    EnemyAggressiveScript* fighter = nullptr;
};

TEST_F(FightingTest, LevelScalingFollowsTheTable) {
    struct Row {
        int level, health, damage, experience;
    };
    // Base health 100, damage 5, experience 150, whatever the world's wolf is tuned to.
    fighter->initHealth = 100;
    fighter->attackDamage = 5;
    fighter->initExperience = 150;
    // In these rows health gains 25 per level above the first, damage gains half the level rounded
    // down, and experience gains 1.5 per level above the first, halves rounded up. Level 20 gives
    // 100 + 19 * 25 = 575, 5 + 10 = 15, and 150 + 28.5 = 178.5, so 179.
    for (Row r : {Row{1, 100, 5, 150}, Row{2, 125, 6, 152}, Row{5, 200, 7, 156}, Row{10, 325, 10, 164},
                  Row{20, 575, 15, 179}, Row{50, 1325, 30, 224}}) {
        fighter->UpdateStatsForLevel(r.level);
        EXPECT_EQ(fighter->maxHealth, r.health) << "level " << r.level;
        EXPECT_EQ(fighter->curAttackDamage, r.damage) << "level " << r.level;
        EXPECT_EQ(fighter->myExperience, r.experience) << "level " << r.level;
    }
}

TEST_F(FightingTest, DistanceBandsDecideTheMove) {
    Provoke();
    ASSERT_TRUE(fighter->enabled());
    struct Row {
        float d;
        Distance band;
        Directions move;
    };
    // Attack distance 3: back off within 3, fight to 6, hesitate to 13, advance to 28.
    fighter->firstApproach = false;
    // Both flags are cleared to keep strikes out of the table: on a first approach the wolf
    // strikes once in reach, and in the medium band it keeps coming instead of standing still.
    fighter->canDoAction = false;
    for (Row r : {Row{2.9f, Distance::tooclose, Directions::backward}, Row{12.9f, Distance::medium, Directions::still},
                  Row{27.9f, Distance::far, Directions::forward}, Row{5.9f, Distance::close, Directions::still}}) {
        TickAt(r.d);
        EXPECT_EQ(fighter->playerDistance, r.band) << r.d;
        EXPECT_EQ(fighter->enemyMovementState, r.move) << r.d;
    }
    TickAt(28.5f);
    EXPECT_FALSE(fighter->enabled()) << "beyond 28 it gives up at once";
    EXPECT_TRUE(Wandering(wolf)->enabled());
}

TEST_F(FightingTest, FirstTimeInReachItStrikesAtOnceAndTheBiteLandsHalfASecondLater) {
    Provoke();
    // Actions are barred, so the strike at 5 units comes from the first approach alone.
    fighter->canDoAction = false;
    TickAt(8);  // medium on the first approach: keep coming
    EXPECT_EQ(fighter->enemyMovementState, Directions::forward);
    TickAt(5);
    EXPECT_EQ(fighter->curFightState, FightState::punching);
    EXPECT_FALSE(fighter->firstApproach);
    float before = sim->vitals().healthAmount;
    PlaceBear(wolf->transform.position() + Vec3{0, 0, -15});  // out of reach makes no difference
    // The two advances bracket the bite: it is still pending at 0.45 s and has landed by 0.55 s.
    Advance(0.45);
    EXPECT_EQ(sim->vitals().healthAmount, before);
    Advance(0.1);
    EXPECT_LT(sim->vitals().healthAmount, before);
}

TEST_F(FightingTest, KillCancelsTheStrikeInFlight) {
    Provoke();
    TickAt(5);
    ASSERT_EQ(fighter->curFightState, FightState::punching);
    float before = sim->vitals().healthAmount;
    fighter->Bitten(10000, false, false);
    Advance(1);
    EXPECT_EQ(sim->vitals().healthAmount, before);
}

TEST_F(FightingTest, FarBandGivesUpAfterFiveSecondsUnlessThePlayerComesBack) {
    Provoke();
    fighter->movementSpeed = 0;  // it stays in the band the test puts it in
    TickAt(20);
    Advance(3);
    TickAt(10);  // medium cancels the give-up
    TickAt(20);  // a fresh 5 s
    Advance(4.5);
    // The first far tick was 7.5 s ago, so its give-up would have ended the fight by now had the
    // medium tick not cancelled it. The fresh one is 4.5 s old and falls due within the next 0.6
    // s.
    EXPECT_TRUE(fighter->enabled());
    PlaceBear(wolf->transform.position() + Vec3{0, 0, -20});
    Advance(0.6);
    EXPECT_FALSE(fighter->enabled());
}

TEST_F(FightingTest, HitsCriticalsAndTheInstaKill) {
    // A bitten wanderer fights back with its health refilled first.
    fighter->maxHealth = 200;
    fighter->curHealth = 150;
    ASSERT_FALSE(fighter->enabled());
    ASSERT_TRUE(fighter->Bitten(10, false, false));
    EXPECT_TRUE(fighter->enabled());
    EXPECT_FALSE(Wandering(wolf)->enabled());
    // The refill lifts 150 to 200 before the bite counts, which leaves 190 after a normal hit of
    // 10, or 180 after a critical one that doubles it.
    EXPECT_TRUE(fighter->curHealth == 190 || fighter->curHealth == 180);

    int normal = 0, critical = 0;
    for (int i = 0; i < 200; ++i) {
        fighter->curHealth = 1000;
        fighter->Bitten(10, false, false);
        (fighter->curHealth == 980 ? critical : normal)++;
        ASSERT_TRUE(fighter->curHealth == 990 || fighter->curHealth == 980);
    }
    EXPECT_GT(critical, 5);
    // Criticals are random, so only bounds are checked: of 200 bites, at least 6 and at most 39
    // may be critical, as 160 normal to 40 critical already fails.
    EXPECT_GT(normal, critical * 4);
    ASSERT_NE(fighter->myDamageText, nullptr);

    fighter->curHealth = 500;
    fighter->Bitten(1, false, true);
    EXPECT_TRUE(fighter->dead);
    EXPECT_EQ(fighter->curHealth, 0);
    EXPECT_FALSE(fighter->Bitten(10, false, false)) << "a carcass takes no hits";
}

TEST_F(FightingTest, PoisonTicksByTheAnimalsOwnLevel) {
    for (auto [level, tick] : {std::pair{1, 1}, std::pair{20, 3}}) {
        fighter->UpdateStatsForLevel(level);
        Provoke();
        fighter->curHealth = 1000;
        // Ends the poison still running from the previous level's round, so that only the new dose
        // ticks.
        fighter->StopPoison();
        fighter->Bitten(0, true, false);
        int after = fighter->curHealth;
        Advance(0.31);
        EXPECT_EQ(fighter->curHealth, after - tick) << "level " << level;
        fighter->Bitten(0, true, false);  // does not stack
        Advance(0.3);
        EXPECT_EQ(fighter->curHealth, after - 2 * tick) << "level " << level;
    }
}

TEST_F(FightingTest, StunHoldsTheAnimalForASecondButNotAStrikeAlreadyOnItsWay) {
    Provoke();
    TickAt(5);
    float before = sim->vitals().healthAmount;
    fighter->StunEnemy();
    Vec3 at = wolf->transform.position();
    // Orders a walk, so that an unchanged position shows the stun holding the wolf.
    fighter->enemyMovementState = Directions::forward;
    Advance(0.6);
    EXPECT_LT(sim->vitals().healthAmount, before) << "the strike was already on its way";
    EXPECT_TRUE(fighter->stunned);
    EXPECT_NEAR(wolf->transform.position().x, at.x, 1e-3);
    EXPECT_NEAR(wolf->transform.position().z, at.z, 1e-3);
    Advance(0.5);
    EXPECT_FALSE(fighter->stunned);
}

TEST_F(FightingTest, TheKillPaysOutAndTheCarcassSinksAndGoesBack) {
    sim->levels().curExperience = 0;
    int treats = sim->family().treatCounts[0] + sim->family().treatCounts[1] + sim->family().treatCounts[2];
    Provoke();
    fighter->Bitten(100000, false, false);
    EXPECT_EQ(sim->levels().curExperience, 150);
    EXPECT_EQ(Stored("DinosDefeated"), 1);
    EXPECT_EQ(sim->family().treatCounts[0] + sim->family().treatCounts[1] + sim->family().treatCounts[2], treats + 1);
    EXPECT_EQ(std::count(sim->pools().allEnemiesList.begin(), sim->pools().allEnemiesList.end(), wolf), 0);
    EXPECT_FALSE(wolf->GetComponent<SmoothLookAt>()->enabled());

    float ground = wolf->transform.position().y;
    Advance(20.5);
    EXPECT_LT(wolf->transform.position().y, ground) << "sinking";
    EXPECT_FALSE(sim->pools().IsParked(wolf));
    Advance(2.6);
    EXPECT_TRUE(sim->pools().IsParked(wolf));
    EXPECT_EQ(Pool("Wolf").amountInPool, 9);
}

TEST_F(FightingTest, ACarcassIgnoresGivingUpAndGoingHome) {
    Provoke();
    TickAt(20);  // give-up due in 5 s
    fighter->Bitten(100000, false, false);
    fighter->ReturnToBase(wolf);
    // Ten seconds outlast both the five-second give-up and the four seconds of going home, so
    // either would have set the wolf wandering by now.
    Advance(10);
    EXPECT_FALSE(Wandering(wolf)->enabled()) << "a carcass does not wander";
    Advance(13.5);
    EXPECT_TRUE(sim->pools().IsParked(wolf));
}

TEST_F(FightingTest, GoingHomeSuspendsTheFightAndEndsItFourSecondsLater) {
    Provoke();
    GameObject* spot = Object("EnemySpawnPoint0");
    wolf->GetComponent<EnemyBehaviorController>()->ReturnToBase(spot);
    EXPECT_TRUE(fighter->lockedOn);
    EXPECT_EQ(wolf->GetComponent<SmoothLookAt>()->target, spot);
    TickAt(5);
    EXPECT_NE(fighter->curFightState, FightState::punching) << "no decisions while going home";
    Advance(4.1);
    EXPECT_FALSE(fighter->enabled());
    EXPECT_FALSE(fighter->lockedOn);
}
