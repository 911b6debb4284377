/*
 * Checks how an animal wanders under its idle component, from its first start to being parked in
 * the pool. Wake starts the component, which schedules speed changes, tilts and turns; these set
 * moveSpeed, fade clips and run one-second tweens. Tests mostly call QuietTimers before Wake so
 * that they can trigger one action by hand, then step time to just before and just after it should
 * finish. Because tweens write moveSpeed and the heading over several frames, a test that sets its
 * own speed first lets the starting tween end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "animal_scene.h"

namespace {

constexpr float kStartingCrawl = 0.04f;
constexpr float kF = AnimalScene::kFrame;

// The speed a tween ends on. Speed::normal moves at the full kWalkingPace although its clip is
// "run"; Speed::slow moves at half of it.
float SpeedOf(Speed speed) {
    return speed == Speed::normal ? AnimalScene::kWalkingPace
                                  : speed == Speed::slow ? AnimalScene::kWalkingPace / 2 : 0.0f;
}

// The clip of a moving speed; standing has two to choose from.
std::string ClipOf(Speed speed) { return speed == Speed::normal ? "run" : "walk"; }

bool StandingClip(const std::string& clip) { return clip == "idle" || clip == "idleLook"; }

// ---- the first start ----

struct FirstDraw {
    // The seed fixes the first random speed, so a change in the order or number of random draws
    // can make a row's seed give another one.
    const char* name;
    uint32_t seed;
    Speed drawn;
};

class FirstStartTest : public ::testing::TestWithParam<FirstDraw> {};

TEST_P(FirstStartTest, TheFirstSpeedChangeSetsOffFromTheStartingCrawl) {
    AnimalScene a(GetParam().seed);
    a.QuietTimers();
    a.animal->transform.SetEulerAngles({0, 90, 0});
    EXPECT_EQ(a.idle->moveSpeed, kStartingCrawl);

    a.Wake();
    ASSERT_EQ(a.idle->swimSpeed, GetParam().drawn) << "this seed no longer draws that speed first; pick another";
    // Only later switch-ons face the world's forward direction.
    EXPECT_NEAR(a.Heading(), 90, 1e-3);
    EXPECT_TRUE(a.idle->IsInvoking(&EnemyIdleBehavior::ResetMoveSpeed));

    // Only the animation moves on here, not the scene, so the speed tween timed below loses no
    // time.
    a.animation->Advance(1);  // lets the cross-fade settle
    float target = SpeedOf(GetParam().drawn);
    if (GetParam().drawn == Speed::still) {
        EXPECT_EQ(a.idle->moveSpeed, 0) << "standing stops at once";
        EXPECT_TRUE(StandingClip(a.animation->currentClip())) << a.animation->currentClip();
        return;
    }
    EXPECT_EQ(a.animation->currentClip(), ClipOf(GetParam().drawn));
    // The start's own frame took the first step of the one-second tween.
    a.Advance(0.5 - kF);
    // The tween is linear: at half a second the speed is midway between 0.04 and the target.
    EXPECT_NEAR(a.idle->moveSpeed, (kStartingCrawl + target) / 2, 1e-4);
    a.Advance(0.5 - kF);
    EXPECT_LT(a.idle->moveSpeed, target);
    // This frame completes the second, and the tween must land on the target exactly, not merely
    // near it.
    a.Advance(kF);
    EXPECT_EQ(a.idle->moveSpeed, target);
}

INSTANTIATE_TEST_SUITE_P(EachSpeed, FirstStartTest,
                         ::testing::Values(FirstDraw{"Stands", 7, Speed::still}, FirstDraw{"Walks", 4, Speed::slow},
                                           FirstDraw{"Runs", 2, Speed::normal}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- speed changes ----

TEST(SpeedChange, RunsOneInFiveWalksTwoInFiveAndStandsTwoInFiveOnEitherStandingClip) {
    AnimalScene a;
    a.QuietTimers();
    a.Wake();
    constexpr int kDraws = 2000;
    // About four standard deviations of each count.
    constexpr int kSlack = 80;
    std::map<Speed, int> drawn;
    std::map<std::string, int> standing;
    for (int i = 0; i < kDraws; ++i) {
        // A moving speed is put back each round, so a zero after standing is drawn must come from
        // this call.
        a.idle->moveSpeed = 1;
        a.idle->ChangeSpeed();
        a.animation->Advance(1);
        std::string clip = a.animation->currentClip();
        ++drawn[a.idle->swimSpeed];
        if (a.idle->swimSpeed == Speed::still) {
            ASSERT_EQ(a.idle->moveSpeed, 0);
            ASSERT_TRUE(StandingClip(clip)) << clip;
            ++standing[clip];
        } else {
            ASSERT_EQ(clip, ClipOf(a.idle->swimSpeed));
        }
    }
    // Of 2000 draws about 400 should run, 800 walk and 800 stand.
    EXPECT_NEAR(drawn[Speed::normal], kDraws / 5, kSlack);
    EXPECT_NEAR(drawn[Speed::slow], kDraws * 2 / 5, kSlack);
    EXPECT_NEAR(drawn[Speed::still], kDraws * 2 / 5, kSlack);
    // With about 800 stands shared between two clips, 200 is a loose floor that shows both are in
    // use.
    EXPECT_GT(standing["idle"], kDraws / 10);
    EXPECT_GT(standing["idleLook"], kDraws / 10);
    // However many changes ran, one next change waits.
    EXPECT_TRUE(a.idle->IsInvoking(&EnemyIdleBehavior::ChangeSpeed));
}

// ---- turning ----

TEST(TurnAround, StopsTurnsExactlyHalfATurnInOneSecondAndStandsUntilTheNextSpeedChange) {
    AnimalScene a;
    a.QuietTimers();
    a.Wake();
    // The starting speed tween lasts this second; still running, it would overwrite the speed set
    // next.
    a.Advance(1);
    a.idle->moveSpeed = 1;
    engine::Vec3 stoppedAt = a.Position();

    a.idle->TurnAround();
    EXPECT_EQ(a.idle->moveSpeed, 0);
    a.Advance(0.5);
    EXPECT_NEAR(a.Heading(), 90, 1e-3) << "at a constant rate";
    a.Advance(0.5 - kF);
    EXPECT_LT(a.Heading(), 180);
    a.Advance(kF);
    EXPECT_NEAR(a.Heading(), 180, 1e-3);

    a.Advance(5);
    EXPECT_NEAR(a.Heading(), 180, 1e-3);
    EXPECT_EQ(a.Position(), stoppedAt);
    a.idle->ChangeSpeed();
    a.Advance(1);
    EXPECT_EQ(a.idle->moveSpeed, SpeedOf(a.idle->swimSpeed));
}

TEST(TurnAround, AWallsTurnMovesTheNextTimedTurnInsteadOfAddingOne) {
    AnimalScene a;
    a.QuietTimers();
    // Equal bounds take the chance out of the delay, so each turn comes exactly 4 s after the one
    // before.
    a.idle->minTurnTime = a.idle->maxTurnTime = 4;
    a.Wake();  // the timed turn is due 4 s from here
    a.Advance(1);

    a.idle->TurnAround();  // the wall
    // This is 4.5 s after the start. The wall's turn ended at 2 s, and a turn still due at 4 s
    // would be half done by now.
    a.Advance(3.5);
    EXPECT_NEAR(a.Heading(), 180, 1e-3) << "the turn first timed for 4 s must not come";
    // The next turn starts at 5 s and ends at 6 s, which is now, bringing the heading from 180
    // round to 0. Turn is used because the raw angle may read close to 360.
    a.Advance(1.5);  // the next comes 4 s after the wall's
    EXPECT_NEAR(Turn(a.Heading(), 0), 0, 1e-3);
}

TEST(Tilt, YawsATenthOfATurnToEitherSideWhileStillMoving) {
    AnimalScene a;
    a.QuietTimers();
    a.Wake();
    a.Advance(1);
    bool left = false, right = false;
    for (int i = 0; i < 40; ++i) {
        a.idle->moveSpeed = 1;
        float before = a.Heading();
        engine::Vec3 from = a.Position();
        a.idle->TiltFish();
        a.Advance(1);
        float turned = Turn(before, a.Heading());
        ASSERT_NEAR(std::abs(turned), 36, 1e-2);
        (turned > 0 ? right : left) = true;
        // A one-unit path that bends steadily by 36 degrees still spans about 0.98 units, so a
        // tilt that stopped the animal would fail here.
        EXPECT_GT(engine::Vec3::Distance(a.Position(), from), 0.9f);
    }
    EXPECT_TRUE(left && right);
}

// ---- switched off and on ----

TEST(SwitchingOff, StandsCancelsEveryTimerAndWandersAgainFacingForwardWithFreshChains) {
    AnimalScene a;
    // The timers are left running here, so that the switch-off meets chains that have been going
    // for 20 s.
    a.Wake();
    a.Advance(20);

    a.idle->SetEnabled(false);
    EXPECT_EQ(a.idle->swimSpeed, Speed::still);
    EXPECT_FALSE(a.idle->IsInvoking()) << "no speed change, tilt, turn or extra step may reach it now";
    a.Advance(2);  // any tilt still running has ended
    a.animal->transform.SetEulerAngles({0, 123, 0});  // as a fight left it

    a.idle->SetEnabled(true);
    EXPECT_NEAR(Turn(a.Heading(), 0), 0, 1e-3);
    EXPECT_NEAR(engine::Vec3::Distance(a.animal->transform.forward(), {0, 0, 1}), 0, 1e-5);
    EXPECT_TRUE(a.idle->IsInvoking(&EnemyIdleBehavior::TiltFish));
    EXPECT_TRUE(a.idle->IsInvoking(&EnemyIdleBehavior::TurnAround));
    EXPECT_TRUE(a.idle->IsInvoking(&EnemyIdleBehavior::ChangeSpeed));
    // ResetMoveSpeed waits after the first start but is not scheduled again by a later switch-on.
    EXPECT_FALSE(a.idle->IsInvoking(&EnemyIdleBehavior::ResetMoveSpeed));
}

struct ExtraStep {
    const char* name;
    bool kinematic;
    bool switchedOffOnce;
    int extraSteps;  // in one second
};

class ExtraStepTest : public ::testing::TestWithParam<ExtraStep> {};

TEST_P(ExtraStepTest, HalfSecondExtraStepOnlyForAFreeBodyNeverSwitchedOff) {
    AnimalScene a;
    a.QuietTimers();
    a.body->isKinematic = GetParam().kinematic;
    a.Wake();
    if (GetParam().switchedOffOnce) {
        a.idle->SetEnabled(false);
        a.idle->SetEnabled(true);
    }
    a.Advance(1);  // the speed tween has ended
    // Set only after the tween has ended, so the speed holds at 1 for the measured second.
    a.idle->moveSpeed = 1;
    engine::Vec3 from = a.Position();
    a.Advance(1);
    // Plain movement covers 1 unit along z. Each extra step adds one more frame's travel, so a
    // free body stepping every half second gains 2 * kF.
    EXPECT_NEAR(a.Position().z - from.z, 1 + GetParam().extraSteps * kF, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Bodies, ExtraStepTest,
                         ::testing::Values(ExtraStep{"FreeBody", false, false, 2},
                                           ExtraStep{"KinematicBody", true, false, 0},
                                           ExtraStep{"SwitchedOffAndOnAgain", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- being eaten ----

TEST(Eaten, StopsTiltingAndTurningAtOnceAndIsParkedHalfASecondLaterWithItsTurnCut) {
    AnimalScene a;
    a.QuietTimers();
    // Puts a tilt 2 s after the start, so one is waiting when the animal is eaten at 1.25 s.
    a.idle->minTiltTime = a.idle->maxTiltTime = 2;
    a.Wake();
    a.Advance(1);
    // This turn would run from 1 s to 2 s, while parking comes at 1.75 s, so parking has to cut it
    // three quarters through.
    a.idle->TurnAround();
    a.Advance(0.25);

    a.idle->Eaten();
    EXPECT_FALSE(a.idle->IsInvoking(&EnemyIdleBehavior::TiltFish));
    EXPECT_FALSE(a.idle->IsInvoking(&EnemyIdleBehavior::ChangeSpeed));
    EXPECT_FALSE(a.idle->IsInvoking(&EnemyIdleBehavior::TurnAround));
    a.Advance(0.5 - kF);
    EXPECT_TRUE(a.animal->activeSelf()) << "still in the eater's mouth";
    EXPECT_EQ(a.scene.tweens().Count(a.animal), 1) << "the turn runs on until parking";

    a.Advance(kF);
    const SimManager::Dinosaurs& pool = a.sim->pools().snackFishList[0];
    EXPECT_FALSE(a.animal->activeSelf());
    EXPECT_EQ(a.animal->parent(), a.sim->pools().dinoPoolHolder);
    // Exactly one entry: a missing animal would be lost to the pool, and one listed twice could be
    // handed out twice.
    EXPECT_EQ(std::count(pool.pooledDinos.begin(), pool.pooledDinos.end(), a.animal), 1);
    // A tween that outlived parking would go on turning the animal in the pool.
    EXPECT_EQ(a.scene.tweens().Count(a.animal), 0);
    EXPECT_FALSE(a.idle->IsInvoking()) << "nothing it scheduled may reach it in the pool";
    EXPECT_EQ(a.idle->swimSpeed, Speed::still);
}

}  // namespace
