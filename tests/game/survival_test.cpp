#include <functional>

#include "game_fixture.h"

namespace {
constexpr float kStep = engine::kFixedDeltaTime;
}

class SurvivalTest : public GameTest {
protected:
    void SetUp() override {
        StartGame();
        // No animals: these tests are about the needs alone, and a wolf that
        // wanders up to the idle bear would bite.
        sim->enemySpawnCollider->SetEnabled(false);
    }
    // Runs whole physics steps of game time.
    void Steps(int n) { Advance(n * static_cast<double>(kStep)); }
};

TEST_F(SurvivalTest, HungerEmptiesAfterAboutTwelveThousandFiveHundredStepsThenHurtsEveryStep) {
    Advance(10.05);  // the drain starts ten seconds after start-up
    ASSERT_TRUE(sim->loseHunger);
    sim->loseThirst = false;  // hunger alone
    float before = sim->hungerAmount;
    Steps(12400);
    EXPECT_GT(sim->hungerAmount, 0.0f);
    EXPECT_LT(sim->hungerAmount, before);
    EXPECT_EQ(sim->curHealth, 100);
    int steps = 0;
    while (sim->hungerAmount > 0 && steps < 1000) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(12400 + steps, 12600);
    // Tests come before the change: the bar stops one step's drain below 0 at most.
    EXPECT_GE(sim->hungerAmount, -sim->loseSpeed);
    int health = sim->curHealth;
    Steps(10);
    EXPECT_EQ(sim->curHealth, health - 10);
    EXPECT_FLOAT_EQ(sim->healthAmount, static_cast<float>(sim->curHealth) / sim->maxHealth);
}

TEST_F(SurvivalTest, StarvationKillsOnceAndTheRestartRefillsTheNeeds) {
    sim->hungerAmount = 0;
    sim->thirstAmount = 0;
    sim->loseHunger = sim->loseThirst = true;
    Steps(60);
    EXPECT_LE(sim->curHealth, 0);
    EXPECT_FALSE(bear->isAlive);
    // Further damage after death is ignored: the restart is scheduled once.
    EXPECT_EQ(scene->scheduler().IsPending(sim, "ResetGame"), true);
    sim->PlayerHit(30);
    Advance(4.6);
    EXPECT_TRUE(bear->isAlive);
    EXPECT_EQ(sim->curHealth, sim->maxHealth);
    // The restart clears no drain flag: hunger and thirst go on draining from half.
    EXPECT_NEAR(sim->hungerAmount, 0.5f, 0.001f);
    EXPECT_LT(sim->hungerAmount, 0.5f);
    EXPECT_NEAR(sim->thirstAmount, 0.5f, 0.001f);
    EXPECT_FLOAT_EQ(sim->energyAmount, 1.0f);
}

TEST_F(SurvivalTest, AHitDuringTheRefillDelayRestartsIt) {
    sim->PlayerHit(30);
    EXPECT_EQ(sim->curHealth, 70);
    Advance(5);
    sim->PlayerHit(10);
    Advance(9.9);
    EXPECT_FALSE(sim->gainHealth);  // ten seconds after the second hit, not the first
    Advance(0.2);
    EXPECT_TRUE(sim->gainHealth);
    Advance(10);
    EXPECT_EQ(sim->curHealth, sim->maxHealth);
    EXPECT_FLOAT_EQ(sim->healthAmount, 1);
    EXPECT_FALSE(sim->gainHealth);
}

TEST_F(SurvivalTest, HitPointsLostToHungerAloneDoNotComeBack) {
    sim->hungerAmount = 0;
    sim->loseHunger = true;
    Steps(5);
    sim->loseHunger = false;
    int health = sim->curHealth;
    EXPECT_EQ(health, 95);
    Advance(8);  // before the drain proper starts at ten seconds
    EXPECT_EQ(sim->curHealth, health);
}

TEST_F(SurvivalTest, ActionsDrainEnergyForTheirTimeThenRecoverAfterAPause) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int drainSteps;
    };
    const Case cases[] = {{"swipe", [&] { sim->Attack(0.9f); }, 5},
                          {"bite", [&] { sim->Attack2(0.25f); }, 15},
                          {"roll", [&] { sim->Attack3(8); }, 100},
                          {"run", [&] { sim->Run(3); }, 100}};
    for (const Case& c : cases) {
        sim->energyAmount = 1;
        sim->gainEnergy = false;
        c.act();
        Advance(c.drainSteps * static_cast<double>(kStep) + 0.1);
        float spent = 1 - sim->energyAmount;
        // 0.0014 a step for the drain time, give or take the step the call lands in.
        EXPECT_NEAR(spent, 0.0014f * c.drainSteps, 0.0014f * 2.5f) << c.name;
        EXPECT_FALSE(sim->loseEnergy) << c.name;
        // Recovery begins a third of the need delay after the drain ends.
        Advance(3.2);
        float rested = sim->energyAmount;
        EXPECT_FLOAT_EQ(rested, 1 - spent) << c.name;
        Advance(0.3);
        EXPECT_GT(sim->energyAmount, rested) << c.name;
    }
}

TEST_F(SurvivalTest, RefillsOvershootByAtMostOneStep) {
    sim->energyAmount = 0.9995f;
    sim->gainEnergy = true;
    Steps(3);
    EXPECT_GT(sim->energyAmount, 1.0f);
    EXPECT_LE(sim->energyAmount, 1.0f + 2 * sim->gainSpeed);
    EXPECT_FALSE(sim->gainEnergy);
    EXPECT_EQ(sim->stats_energyLabel->text, "100%");
}

TEST_F(SurvivalTest, NoEnergyRefusesWithFeedback) {
    sim->energyAmount = 0.01f;
    EXPECT_FALSE(sim->HasEnergy());
    ASSERT_FALSE(scene->audio().recentOneShots.empty());
    EXPECT_EQ(scene->audio().recentOneShots.back().clip, sim->outOfEnergySound->name);
    EXPECT_EQ(scene->tweens().Count(sim->energyPanel), 1);
    sim->energyAmount = 0.011f;
    EXPECT_TRUE(sim->HasEnergy());
}

TEST_F(SurvivalTest, DrinkingRefillsThirstAtDoubleSpeedForTwoSeconds) {
    Advance(10.1);
    float before = sim->thirstAmount;
    sim->DrinkWater(1);
    EXPECT_TRUE(sim->gainThirst);
    EXPECT_FALSE(sim->loseThirst);
    Advance(2.05);
    EXPECT_FALSE(sim->gainThirst);
    EXPECT_NEAR(sim->thirstAmount - before, 100 * 2 * sim->gainSpeed, 3 * 2 * sim->gainSpeed);
    Advance(9.9);
    EXPECT_FALSE(sim->loseThirst);  // rests for the delay before draining again
    Advance(0.2);
    EXPECT_TRUE(sim->loseThirst);
}
