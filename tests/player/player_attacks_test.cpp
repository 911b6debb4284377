#include "engine/physics/rigidbody.h"
#include "game_fixture.h"
#include "player/skill_button.h"

using engine::Key;

class AttackTest : public GameTest {
protected:
    void SetUp() override {
        StartGame();
        Advance(0.5);
    }
    size_t OneShots() const { return scene->audio().recentOneShots.size(); }
};

TEST_F(AttackTest, BiteOpensTheMouthBrieflyAndLocksActions) {
    bear->Attack2();
    EXPECT_FALSE(bear->canAct);
    EXPECT_TRUE(bear->mouthCollider->enabled());
    EXPECT_TRUE(sim->vitals().attack2CooldownSprite->isCooling);
    EXPECT_FLOAT_EQ(sim->vitals().attack2CooldownSprite->coolTimeMax, 0.25f);
    Advance(0.12);
    EXPECT_FALSE(bear->mouthCollider->enabled());
    bear->Attack();  // the swipe waits for the bite's lock
    EXPECT_FALSE(bear->swipeCollider->enabled());
    Advance(0.15);
    EXPECT_TRUE(bear->canAct);
}

TEST_F(AttackTest, OnlyTheFirstKeyOfAFrameActs) {
    scene->input().Tap(Key::H);
    scene->input().Tap(Key::J);
    scene->input().Tap(Key::L);
    scene->Frame(kFrame);
    EXPECT_TRUE(bear->mouthCollider->enabled());
    EXPECT_FALSE(bear->swipeCollider->enabled());
    EXPECT_FALSE(bear->isRunning);
}

TEST_F(AttackTest, RollStopsTheBearDeadForASecond) {
    bear->myRigidbody->velocity = {4, 0, 4};
    bear->Attack3();
    EXPECT_EQ(bear->myRigidbody->velocity, (engine::Vec3{0, 0, 0}));
    EXPECT_FALSE(bear->canMove || bear->canAct || bear->canRoll);
    EXPECT_TRUE(bear->attack3Collider->enabled());
    Advance(1.05);
    EXPECT_TRUE(bear->canMove && bear->canAct);
    EXPECT_FALSE(bear->attack3Collider->enabled());
    EXPECT_FALSE(bear->canRoll);
    Advance(7);
    EXPECT_TRUE(bear->canRoll);
}

TEST_F(AttackTest, RoarCoolsDownForTwoSecondsAndCostsEnergy) {
    bear->Roar();
    EXPECT_FALSE(bear->canRoar);
    EXPECT_TRUE(bear->roarCollider->enabled());
    EXPECT_TRUE(sim->vitals().roarCooldownSprite->isCooling);
    EXPECT_TRUE(sim->vitals().loseEnergy);
    Advance(0.25);
    EXPECT_FALSE(bear->roarCollider->enabled());
    Advance(0.3);
    EXPECT_TRUE(bear->canAct);
    bear->Roar();
    EXPECT_TRUE(bear->canAct);  // still cooling: nothing happens
    Advance(1.5);
    EXPECT_TRUE(bear->canRoar);
}

TEST_F(AttackTest, GateOrderDecidesWhoGivesTheOutOfEnergyFeedback) {
    bear->Attack3();
    Advance(1.1);
    bear->Roar();
    Advance(0.6);  // the roll's and the roar's locks are over, their cooldowns are not
    ASSERT_TRUE(bear->canAct);
    ASSERT_FALSE(bear->canRoar || bear->canRoll);
    sim->vitals().energyAmount = 0;
    size_t before = OneShots();
    bear->Roar();  // refused by its cooldown before energy is asked
    EXPECT_EQ(OneShots(), before);
    bear->Attack3();  // energy is asked before the roll's cooldown
    EXPECT_EQ(OneShots(), before + 1);
    EXPECT_EQ(scene->audio().recentOneShots.back().clip, sim->vitals().outOfEnergySound->name);
}

TEST_F(AttackTest, TheBiteStackFillsOnlyFromLevelTen) {
    bear->AddToStackCount(5);
    EXPECT_EQ(bear->stackCount, 0);
    bear->SetSize(10);
    for (int i = 0; i < 12; ++i) bear->AddToStackCount(1);
    EXPECT_EQ(bear->stackCount, bear->totalStackForInstakill);
    EXPECT_FLOAT_EQ(bear->biteStackSprite->fillAmount, 1);
    EXPECT_TRUE(bear->instaKillParticle->isPlaying());
    bear->Attack();  // the swipe window's end empties the stack
    Advance(0.35);
    EXPECT_EQ(bear->stackCount, 0);
    EXPECT_FLOAT_EQ(bear->biteStackSprite->fillAmount, 0);
    EXPECT_FALSE(bear->instaKillParticle->isPlaying());
}

// A swipe that touches nothing says "Miss" over the bear once its window
// closes; one that lands on an animal does not.
TEST_F(AttackTest, ASwipeAtNothingShowsAMiss) {
    bear->myFloatingText->text = "";
    bear->Attack();
    Advance(0.35);
    EXPECT_EQ(bear->myFloatingText->text, "Miss");

    Advance(1);
    bear->myFloatingText->text = "";
    bear->Attack();
    bear->NoteSwipeTouched();  // what the swipe detector does on an animal
    Advance(0.35);
    EXPECT_EQ(bear->myFloatingText->text, "");
}
