/*
 * Starts each test with a dead wolf in front of the bear and already offered as food, then checks
 * how a meal advances, pauses, is cancelled and pays out. StartEating and StopEating only switch
 * the meal on and off; the physics steps move eatCompletionAmount, so the tests count steps
 * instead of seconds. Finishing pays the reward and withdraws the offer held in curObjectToEat.
 */
#include "engine/collider.h"
#include "engine/physics/rigidbody.h"
#include "player/skill_button.h"
#include "wildlife_fixture.h"

using engine::GameObject;
using engine::Vec3;

class EatingTest : public WildlifeTest {
protected:
    void SetUp() override {
        StartWild();
        PlaceBear({0, 0, 0});
        carcass = Spawn("Wolf", {0, 0, 1.8f});
        Fighter(carcass)->Bitten(100000, false, false);
        // The kill comes first because a living animal is not offered. The wait that follows gives
        // the physics steps time to report the contact.
        bear->ToggleEatCollider();
        Advance(0.1);
        ASSERT_EQ(bear->curObjectToEat, carcass);
    }
    void Steps(int n) {
        // A frame exactly as long as the fixed step runs one physics step, so n frames are n
        // steps.
        for (int i = 0; i < n; ++i) scene->Frame(engine::kFixedDeltaTime);
    }
    GameObject* carcass = nullptr;
};

TEST_F(EatingTest, HoldingTheButtonForAHundredStepsEatsTheCarcass) {
    sim->vitals().hungerAmount = 0.2f;
    int experience = sim->levels().curExperience;
    bear->StartEating();
    EXPECT_FALSE(bear->canAct || bear->canMove);
    // Each step adds 0.01: after 99 the meal stands at 0.99 and the carcass is still there, and
    // the hundredth finishes it.
    Steps(99);
    EXPECT_FALSE(sim->pools().IsParked(carcass));
    Steps(1);
    EXPECT_TRUE(sim->pools().IsParked(carcass));
    EXPECT_EQ(Stored("DinosEaten"), 1);
    EXPECT_EQ(sim->levels().curExperience, experience + 150);
    EXPECT_TRUE(sim->vitals().gainHunger);
    EXPECT_FALSE(bear->eatButton->activeSelf());
    EXPECT_TRUE(bear->canAct && bear->canMove);
    EXPECT_FLOAT_EQ(bear->eatCompletionAmount, 0);
}

TEST_F(EatingTest, AnInterruptedMealFadesTenTimesMoreSlowly) {
    bear->StartEating();
    Steps(50);
    bear->StopEating();
    // Fifty steps filled 0.50, and a hundred at 0.001 take back 0.10, leaving 0.40. The meal
    // resumes from there, so 60 more steps complete it.
    Steps(100);
    EXPECT_NEAR(bear->eatCompletionAmount, 0.40f, 1e-4);
    EXPECT_NEAR(bear->eatSlider->value, 0.40f, 1e-4);
    bear->StartEating();
    Steps(60);
    EXPECT_TRUE(sim->pools().IsParked(carcass));
}

TEST_F(EatingTest, AHitCancelsTheMealAndTheOffer) {
    bear->StartEating();
    Steps(30);
    // Even one point of damage clears the progress, whereas StopEating lets it fade.
    bear->HurtPlayer(1);
    EXPECT_FALSE(bear->isEating);
    EXPECT_EQ(bear->curObjectToEat, nullptr);
    EXPECT_FLOAT_EQ(bear->eatCompletionAmount, 0);
    EXPECT_FALSE(bear->eatButton->activeSelf());
    EXPECT_TRUE(bear->canAct && bear->canMove);
}

TEST_F(EatingTest, WalkingAwayFromAnotherCarcassKeepsTheOffer) {
    GameObject* other = Spawn("Wolf", {40, 0, 40});
    // HideEatAction names the object being left, and the offer is dropped only if it is that one.
    bear->HideEatAction(other);
    EXPECT_EQ(bear->curObjectToEat, carcass);
    bear->HideEatAction(carcass);
    EXPECT_EQ(bear->curObjectToEat, nullptr);
}

TEST_F(EatingTest, AMealOfACarcassThatIsGoneGivesNothing) {
    sim->pools().ReturnDinosaur(carcass);  // its spawner parked it, no leave report
    int experience = sim->levels().curExperience;
    bear->StartEating();
    // Enough steps for a whole meal, so the unchanged experience shows that a parked carcass pays
    // nothing.
    Steps(100);
    EXPECT_EQ(sim->levels().curExperience, experience);
    EXPECT_EQ(Stored("DinosEaten"), 0);
    EXPECT_FALSE(bear->isEating);
}

TEST_F(EatingTest, EggsAreEatenLikeCarcasses) {
    GameObject* egg = scene->Instantiate(*scene->FindTemplate("EggBlue"), bear->transform().position() + Vec3{0, 0, 1.6f},
                                         engine::Quat::Identity());
    ASSERT_NE(egg, nullptr);
    Advance(0.1);
    EXPECT_EQ(bear->curObjectToEat, egg) << "the later offer replaces the carcass";
    bear->StartEating();
    Steps(100);
    // A finished egg is switched off, where the wolf is checked as parked in the pool.
    EXPECT_FALSE(egg->activeSelf());
    EXPECT_EQ(Stored("EggsEaten"), 1);
    EXPECT_TRUE(sim->vitals().gainHunger);
}

TEST_F(EatingTest, DrinkingRefillsThirstAndLocksForASecond) {
    sim->vitals().thirstAmount = 0.2f;
    bear->Drink();
    EXPECT_FALSE(bear->canAct);
    EXPECT_TRUE(sim->vitals().gainThirst);
    EXPECT_TRUE(sim->vitals().drinkCooldownSprite->isCooling);
    Advance(1.05);
    EXPECT_TRUE(bear->canAct);
    EXPECT_GT(sim->vitals().thirstAmount, 0.2f);
}
