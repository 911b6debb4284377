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
        sim->menus().enemySpawnCollider->SetEnabled(false);
    }
    // Runs whole physics steps of game time.
    void Steps(int n) { Advance(n * static_cast<double>(kStep)); }
};

TEST_F(SurvivalTest, HungerEmptiesAfterAboutTwelveThousandFiveHundredStepsThenHurtsEveryStep) {
    Advance(10.05);  // the drain starts ten seconds after start-up
    ASSERT_TRUE(sim->vitals().loseHunger);
    sim->vitals().loseThirst = false;  // hunger alone
    float before = sim->vitals().hungerAmount;
    Steps(12400);
    EXPECT_GT(sim->vitals().hungerAmount, 0.0f);
    EXPECT_LT(sim->vitals().hungerAmount, before);
    EXPECT_EQ(sim->vitals().curHealth, 100);
    int steps = 0;
    while (sim->vitals().hungerAmount > 0 && steps < 1000) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(12400 + steps, 12600);
    // Tests come before the change: the bar stops one step's drain below 0 at most.
    EXPECT_GE(sim->vitals().hungerAmount, -sim->vitals().loseSpeed);
    int health = sim->vitals().curHealth;
    Steps(10);
    EXPECT_EQ(sim->vitals().curHealth, health - 10);
    EXPECT_FLOAT_EQ(sim->vitals().healthAmount, static_cast<float>(sim->vitals().curHealth) / sim->vitals().maxHealth);
}

TEST_F(SurvivalTest, StarvationKillsOnceAndTheRestartRefillsTheNeeds) {
    sim->vitals().hungerAmount = 0;
    sim->vitals().thirstAmount = 0;
    sim->vitals().loseHunger = sim->vitals().loseThirst = true;
    Steps(60);
    EXPECT_LE(sim->vitals().curHealth, 0);
    EXPECT_FALSE(bear->isAlive);
    // Further damage after death is ignored: the restart is scheduled once.
    EXPECT_EQ(scene->scheduler().IsPending(&sim->flow(), "ResetGame"), true);
    sim->vitals().PlayerHit(30);
    Advance(4.6);
    EXPECT_TRUE(bear->isAlive);
    EXPECT_EQ(sim->vitals().curHealth, sim->vitals().maxHealth);
    // The restart clears no drain flag: hunger and thirst go on draining from half.
    EXPECT_NEAR(sim->vitals().hungerAmount, 0.5f, 0.001f);
    EXPECT_LT(sim->vitals().hungerAmount, 0.5f);
    EXPECT_NEAR(sim->vitals().thirstAmount, 0.5f, 0.001f);
    EXPECT_FLOAT_EQ(sim->vitals().energyAmount, 1.0f);
}

TEST_F(SurvivalTest, AHitDuringTheRefillDelayRestartsIt) {
    sim->vitals().PlayerHit(30);
    EXPECT_EQ(sim->vitals().curHealth, 70);
    Advance(5);
    sim->vitals().PlayerHit(10);
    Advance(9.9);
    EXPECT_FALSE(sim->vitals().gainHealth);  // ten seconds after the second hit, not the first
    Advance(0.2);
    EXPECT_TRUE(sim->vitals().gainHealth);
    Advance(10);
    EXPECT_EQ(sim->vitals().curHealth, sim->vitals().maxHealth);
    EXPECT_FLOAT_EQ(sim->vitals().healthAmount, 1);
    EXPECT_FALSE(sim->vitals().gainHealth);
}

TEST_F(SurvivalTest, HitPointsLostToHungerAloneDoNotComeBack) {
    sim->vitals().hungerAmount = 0;
    sim->vitals().loseHunger = true;
    Steps(5);
    sim->vitals().loseHunger = false;
    int health = sim->vitals().curHealth;
    EXPECT_EQ(health, 95);
    Advance(8);  // before the drain proper starts at ten seconds
    EXPECT_EQ(sim->vitals().curHealth, health);
}

TEST_F(SurvivalTest, ActionsDrainEnergyForTheirTimeThenRecoverAfterAPause) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int drainSteps;
    };
    const Case cases[] = {{"swipe", [&] { sim->vitals().Attack(0.9f); }, 5},
                          {"bite", [&] { sim->vitals().Attack2(0.25f); }, 15},
                          {"roll", [&] { sim->vitals().Attack3(8); }, 100},
                          {"run", [&] { sim->vitals().Run(3); }, 100}};
    for (const Case& c : cases) {
        sim->vitals().energyAmount = 1;
        sim->vitals().gainEnergy = false;
        c.act();
        Advance(c.drainSteps * static_cast<double>(kStep) + 0.1);
        float spent = 1 - sim->vitals().energyAmount;
        // 0.0014 a step for the drain time, give or take the step the call lands in.
        EXPECT_NEAR(spent, 0.0014f * c.drainSteps, 0.0014f * 2.5f) << c.name;
        EXPECT_FALSE(sim->vitals().loseEnergy) << c.name;
        // Recovery begins a third of the need delay after the drain ends.
        Advance(3.2);
        float rested = sim->vitals().energyAmount;
        EXPECT_FLOAT_EQ(rested, 1 - spent) << c.name;
        Advance(0.3);
        EXPECT_GT(sim->vitals().energyAmount, rested) << c.name;
    }
}

TEST_F(SurvivalTest, RefillsOvershootByAtMostOneStep) {
    sim->vitals().energyAmount = 0.9995f;
    sim->vitals().gainEnergy = true;
    Steps(3);
    EXPECT_GT(sim->vitals().energyAmount, 1.0f);
    EXPECT_LE(sim->vitals().energyAmount, 1.0f + 2 * sim->vitals().gainSpeed);
    EXPECT_FALSE(sim->vitals().gainEnergy);
    EXPECT_EQ(sim->menus().stats_energyLabel->text, "100%");
}

TEST_F(SurvivalTest, NoEnergyRefusesWithFeedback) {
    sim->vitals().energyAmount = 0.01f;
    EXPECT_FALSE(sim->vitals().HasEnergy());
    ASSERT_FALSE(scene->audio().recentOneShots.empty());
    EXPECT_EQ(scene->audio().recentOneShots.back().clip, sim->vitals().outOfEnergySound->name);
    EXPECT_EQ(scene->tweens().Count(sim->vitals().energyPanel), 1);
    sim->vitals().energyAmount = 0.011f;
    EXPECT_TRUE(sim->vitals().HasEnergy());
}

TEST_F(SurvivalTest, DrinkingRefillsThirstAtDoubleSpeedForTwoSeconds) {
    Advance(10.1);
    float before = sim->vitals().thirstAmount;
    sim->vitals().DrinkWater(1);
    EXPECT_TRUE(sim->vitals().gainThirst);
    EXPECT_FALSE(sim->vitals().loseThirst);
    Advance(2.05);
    EXPECT_FALSE(sim->vitals().gainThirst);
    EXPECT_NEAR(sim->vitals().thirstAmount - before, 100 * 2 * sim->vitals().gainSpeed, 3 * 2 * sim->vitals().gainSpeed);
    Advance(9.9);
    EXPECT_FALSE(sim->vitals().loseThirst);  // rests for the delay before draining again
    Advance(0.2);
    EXPECT_TRUE(sim->vitals().loseThirst);
}
