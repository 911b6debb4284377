// A wandering member's pace and its chains across a switch-off and on.

#include "family_fixture.h"

TEST_F(FamilyTest, SwitchingWanderingOffAndOnRestartsTheChainsButNotTheTopUp) {
    StartGame();
    auto* idle = Candidate(0)->GetComponent<MateIdleBehavior>();
    Advance(1);
    idle->SetEnabled(false);
    EXPECT_FALSE(idle->IsInvoking());
    EXPECT_EQ(idle->swimSpeed, Speed::still);
    idle->SetEnabled(true);
    EXPECT_TRUE(idle->IsInvoking(&MateIdleBehavior::TiltFish));
    EXPECT_TRUE(idle->IsInvoking(&MateIdleBehavior::TurnAround));
    EXPECT_TRUE(idle->IsInvoking(&MateIdleBehavior::ChangeSpeed));
    EXPECT_FALSE(idle->IsInvoking(&MateIdleBehavior::ResetMoveSpeed)) << "the velocity top-up is not restarted";
}

TEST_F(FamilyTest, AWalkingMembersTargetSpeedIsAQuarterOfItsPace) {
    StartGame();
    auto* idle = Candidate(0)->GetComponent<MateIdleBehavior>();
    idle->SetEnabled(false);  // no chain redraws the pace meanwhile
    idle->moveSpeed = 0;
    idle->SetMoveSpeed(0);
    scene->tweens().StopAll(Candidate(0));
    idle->SetEnabled(true);
    for (int i = 0; i < 50 && idle->swimSpeed != Speed::slow; ++i) idle->ChangeSpeed();
    ASSERT_EQ(idle->swimSpeed, Speed::slow);
    idle->CancelInvoke();
    Advance(1.1);
    EXPECT_NEAR(idle->moveSpeed, 0.25f, 1e-4f);
}

TEST_F(FamilyTest, AnOutsideTurnAboutMovesTheMembersNextTurnInsteadOfAddingOne) {
    StartGame();
    auto* idle = Candidate(0)->GetComponent<MateIdleBehavior>();
    // Veers and pace changes out of the way; turns exactly 4 s apart.
    idle->minTiltTime = idle->maxTiltTime = 1000;
    idle->minTurnTime = idle->maxTurnTime = 4;
    idle->SetEnabled(false);
    scene->tweens().StopAll(Candidate(0));
    idle->SetEnabled(true);  // the timed turn is due 4 s from here
    auto yaw = [&] { return Candidate(0)->transform.eulerAngles().y; };
    float start = yaw();
    Advance(1);

    idle->TurnAround();
    Advance(3.5);
    float turned = std::fmod(yaw() - start + 720.0f, 360.0f);
    EXPECT_NEAR(turned, 180, 1e-2) << "the turn first timed for 4 s must not come";
}
