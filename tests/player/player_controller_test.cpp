/*
 * Drives the bear by keys, by the stick and by direct calls, then checks the movement, heading,
 * energy, health, scale and clips that result. Input set through scene->input() has no effect
 * until a frame reads it, so those tests run a frame or Advance before they look, while direct
 * calls such as HurtPlayer are checked at once. Timed states are checked just after their end,
 * with a small margin for whole frames.
 */
#include <cmath>

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "game_fixture.h"
#include "player/mobile_varrow_camera.h"
#include "player/skill_button.h"

using engine::Key;
using engine::Vec3;

class PlayerTest : public GameTest {
protected:
    void SetUp() override {
        StartGame();
        Advance(1);  // settle on the ground
    }
    float Heading() const { return bear->transform().eulerAngles().y; }
};

TEST_F(PlayerTest, WalkingForwardMovesAlongTheHeadingAtThreeTimesTheSpeedFactor) {
    Vec3 start = bear->transform().position();
    Vec3 forward = bear->transform().forward();
    scene->input().Press(Key::W);
    Advance(2);
    scene->input().Release(Key::W);
    Vec3 moved = bear->transform().position() - start;
    moved.y = 0;
    // Speed 3 × 1 for level 1: about 6 units in 2 s, along the facing.
    EXPECT_NEAR(moved.Length(), 6.0f, 0.25f);
    EXPECT_GT(Vec3::Dot(moved.Normalized(), forward), 0.99f);
    EXPECT_TRUE(bear->isWalking);
    // No frame has run since W was released, so isWalking was still true above; the next frames
    // read the input and clear it.
    Advance(0.1);
    EXPECT_FALSE(bear->isWalking);
}

TEST_F(PlayerTest, KeysOverrideTheStick) {
    // The stick pushed fully back, W held: the bear goes forward at 3.
    engine::Joystick* stick = bear->fullJoystick;
    stick->SetThumb({0, -stick->radius});
    scene->input().Press(Key::W);
    scene->Frame(kFrame);
    EXPECT_FLOAT_EQ(bear->forceAmount, 3);
    scene->input().Release(Key::W);
    scene->Frame(kFrame);
    // The thumb was never let go, so the stick takes over again once W is up. Its push back is a
    // tenth of the radius, held at -5: a radius of 30 gives -3, one of 80 gives -5.
    EXPECT_FLOAT_EQ(bear->forceAmount, std::max(-stick->radius / 10.0f, -5.0f));
}

TEST_F(PlayerTest, ATurnsTheBearThroughTheLockedCamera) {
    float before = Heading();
    scene->input().Press(Key::A);
    Advance(1);
    scene->input().Release(Key::A);
    // 1.9 degrees a physics step, 50 steps a second.
    float turned = engine::WrapDegrees(before - Heading());
    // 1.9 × 50 = 95, and the margin of 4 allows about two steps more or less. Wrapping matters
    // when the heading passes zero: from 10 down to 275 the difference is -265, which wraps to 95.
    EXPECT_NEAR(turned, 95, 4);
}

TEST_F(PlayerTest, RunningTriplesTheSpeedForThreeSecondsAndCostsEnergy) {
    scene->input().Tap(Key::L);
    scene->Frame(kFrame);
    EXPECT_TRUE(bear->isRunning);
    EXPECT_FLOAT_EQ(bear->forceMultiplier, 3);
    EXPECT_TRUE(sim->vitals().runCooldownSprite->isCooling);
    Advance(3.1);
    EXPECT_FALSE(bear->isRunning);
    EXPECT_FLOAT_EQ(bear->forceMultiplier, 1);
    EXPECT_LT(sim->vitals().energyAmount, 1);
}

TEST_F(PlayerTest, RunningUntilEnergyRunsOutIsRefused) {
    int runs = 0;
    while (sim->vitals().HasEnergy() && runs < 200) {
        bear->Run();
        // Each run must end before the next is asked for. The cap of 200 ends the loop if energy
        // never runs out.
        Advance(3.1);
        ++runs;
    }
    EXPECT_GT(runs, 3);
    EXPECT_LE(sim->vitals().energyAmount, 0.01f);
    bear->Run();
    EXPECT_FALSE(bear->isRunning);
}

TEST_F(PlayerTest, HurtDieAndRestartInPlace) {
    bear->HurtPlayer(30);
    EXPECT_EQ(sim->vitals().curHealth, 70);
    EXPECT_EQ(bear->myFloatingText->text, "-30");
    bear->HurtPlayer(80);
    EXPECT_FALSE(bear->isAlive);
    bear->HurtPlayer(10);  // a dead bear takes no more hits
    // Health is not held at zero: 70 - 80 leaves -10.
    EXPECT_EQ(sim->vitals().curHealth, -10);
    // The two waits bracket the restart between 4.4 and 4.6 seconds after death.
    Advance(4.4);
    EXPECT_FALSE(bear->isAlive);
    Advance(0.2);
    EXPECT_TRUE(bear->isAlive);
    EXPECT_EQ(sim->vitals().curHealth, sim->vitals().maxHealth);
    EXPECT_NEAR(sim->vitals().hungerAmount, 0.5f, 0.001f);
    EXPECT_LT(HorizontalDistance(bear->transform().position(), sim->flow().playerSpawnPoint->transform.position()), 1e-3f);
}

TEST_F(PlayerTest, LevelSetsScaleAndSpeed) {
    const std::pair<int, float> cases[] = {{1, 1.0f}, {31, 1.5f}, {61, 2.0f}};
    for (auto [level, scale] : cases) {
        // The scales fit 1 + (level - 1) / 60, while speed grows by a hundredth a level: level 31
        // gives scale 1.5 and speed factor 1.3.
        bear->SetSize(level);
        EXPECT_FLOAT_EQ(bear->transform().localScale.x, scale) << level;
        EXPECT_FLOAT_EQ(bear->forceMultiplier, 1 + (level - 1) / 100.0f) << level;
    }
}

TEST_F(PlayerTest, TheLevelUpRoarHoldsTheBearForASecond) {
    bear->LeveledUp();
    // The roar clears isAlive on a bear with full health, so a false flag does not by itself mean
    // death.
    EXPECT_FALSE(bear->isAlive || bear->canAct || bear->canMove);
    bear->HurtPlayer(10);
    EXPECT_EQ(sim->vitals().curHealth, 100);  // no hits during the roar
    Advance(1.05);
    EXPECT_TRUE(bear->isAlive && bear->canAct && bear->canMove);
}

TEST_F(PlayerTest, IdleAfterWalkingCrossFadesOnce) {
    scene->input().Press(Key::W);
    Advance(0.5);
    scene->input().Release(Key::W);
    EXPECT_EQ(bear->animationBody->currentClip(), "walk");
    scene->Frame(kFrame);
    EXPECT_FALSE(bear->isWalking);
    Advance(1);
    std::string idle = bear->animationBody->currentClip();
    EXPECT_NE(idle, "walk");
    // A playing idle clip is left alone.
    Advance(0.5);
    EXPECT_EQ(bear->animationBody->currentClip(), idle);
}

TEST_F(PlayerTest, FreeStyleWithNoInputStopsTheBearDead) {
    bear->FreeCamera();
    bear->myCamController->FreeCamera();
    bear->myRigidbody->velocity = {3, -2, 3};
    Advance(0.05);
    EXPECT_EQ(bear->myRigidbody->velocity, (Vec3{0, 0, 0}));
}
