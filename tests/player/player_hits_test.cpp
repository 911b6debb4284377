/*
 * Checks what the bear's bite, swipe, roar and eat detector do to animals. Some tests place
 * animals within reach and let physics steps find the contact; others call BiteEnemy or SwipeEnemy
 * on an animal far away, so that no collider adds a hit of its own. The bite stack links the
 * attacks: bites fill it from level 10, a swipe turns it into a damage multiplier or, when full, a
 * kill, and it empties after that swipe or after three seconds without a bite.
 */
#include "engine/collider.h"
#include "wildlife_fixture.h"

using engine::GameObject;
using engine::Vec3;

class HitsTest : public WildlifeTest {
protected:
    void SetUp() override {
        StartWild();
        PlaceBear({0, 0, 0});
        Advance(0.1);
    }
    // An animal right in front of the bear's mouth.
    GameObject* InFront(const std::string& kind) { return Spawn(kind, {0, 0, 1.8f}); }
};

TEST_F(HitsTest, BiteHitsOneAnimalAndShowsItOnTheTargetPanel) {
    GameObject* a = InFront("Wolf");
    GameObject* b = InFront("Wolf");
    int full = Fighter(a)->curHealth;
    bear->Attack2();
    Advance(0.1);
    // Both wolves stand on the same spot, so the bite could reach either; the sum counts the hurt
    // ones without caring which.
    int hurt = (Fighter(a)->curHealth < full) + (Fighter(b)->curHealth < full);
    EXPECT_EQ(hurt, 1) << "one bite, one animal";
    EXPECT_TRUE(sim->hud().targetPanel->activeSelf());
    EXPECT_EQ(sim->hud().targetNameLabel->text, "Wolf");
    EXPECT_EQ(sim->hud().targetPicSprite->spriteName, "wolfTarget");
    EXPECT_LT(sim->hud().targetHealthSlider->value, 1.0f);
    EXPECT_EQ(bear->stackCount, 0) << "no stack below level 10";
}

TEST_F(HitsTest, SwipeMultiplierFollowsTheStack) {
    GameObject* wolf = Spawn("Wolf", {50, 0, 50});
    wolf->GetComponent<EnemyBehaviorController>()->React();  // already fighting: no refill on the first hit
    struct Row {
        int stack, multiplier;
    };
    bear->attackDamage = 5;
    // The rows sit on the edges of the bands: up to 3 is ×1, 4 to 6 is ×2, 7 to 9 is ×3. A hit may
    // also deal double, so with damage 5 a stack of 7 costs 15 or 30.
    for (Row r : {Row{0, 1}, Row{3, 1}, Row{4, 2}, Row{6, 2}, Row{7, 3}, Row{9, 3}}) {
        Fighter(wolf)->curHealth = 1000;
        bear->stackCount = r.stack;
        bear->SwipeEnemy(wolf);
        int lost = 1000 - Fighter(wolf)->curHealth;
        EXPECT_TRUE(lost == 5 * r.multiplier || lost == 10 * r.multiplier) << "stack " << r.stack << " lost " << lost;
    }
}

TEST_F(HitsTest, TenQuickBitesFromLevelTenFillTheStackAndTheNextSwipeKillsAll) {
    // Setting the field alone raises the level without the change of scale that SetSize brings.
    bear->curLevel = 10;
    GameObject* target = Spawn("Boar", {50, 0, 50});
    for (int i = 0; i < 10; ++i) {
        // Refilled before each bite so that the target outlives all ten.
        Fighter(target)->curHealth = 100000;
        bear->BiteEnemy(target);
        // Ten waits make 5 seconds, longer than the stack's three, so it fills only because each
        // bite starts the fade time anew.
        Advance(0.5);
    }
    EXPECT_EQ(bear->stackCount, 10);
    EXPECT_FLOAT_EQ(bear->biteStackSprite->fillAmount, 1.0f);
    EXPECT_TRUE(bear->instaKillParticle->isPlaying());

    GameObject* a = InFront("Moose");
    GameObject* b = InFront("Moose");
    bear->Attack();
    Advance(0.1);
    EXPECT_TRUE(Fighter(a)->dead && Fighter(b)->dead);
    Advance(0.3);
    EXPECT_EQ(bear->stackCount, 0) << "the swipe window's end empties the stack";
}

TEST_F(HitsTest, StackFadesThreeSecondsAfterTheLastCountedBite) {
    bear->curLevel = 10;
    GameObject* target = Spawn("Boar", {50, 0, 50});
    bear->BiteEnemy(target);
    Advance(2.9);
    bear->BiteEnemy(target);
    // Now 5.8 seconds after the first bite but 2.9 after the second, so both still count. The fade
    // is due at 5.9, and it takes the whole stack at once.
    Advance(2.9);
    EXPECT_EQ(bear->stackCount, 2);
    Advance(0.2);
    EXPECT_EQ(bear->stackCount, 0);
}

TEST_F(HitsTest, BiteSwallowsPreyInsteadOfHurtingIt) {
    GameObject* rabbit = InFront("Rabbit");
    ASSERT_NE(rabbit, nullptr);
    float hunger = sim->vitals().hungerAmount;
    bear->Attack2();
    Advance(0.05);
    // The meal counts at once, while the body stays until its delayed return to the pool.
    EXPECT_EQ(Stored("DinosEaten"), 1);
    EXPECT_TRUE(sim->vitals().gainHunger);
    Advance(0.6);
    EXPECT_TRUE(sim->pools().IsParked(rabbit)) << "parked half a second after it was eaten";
    EXPECT_GT(sim->vitals().hungerAmount, hunger);
}

TEST_F(HitsTest, RoarStunsEveryLivingAnimalAround) {
    // One wolf on each side, since the roar reaches all round and not just ahead.
    GameObject* a = Spawn("Wolf", {4, 0, 0});
    GameObject* b = Spawn("Wolf", {-4, 0, 0});
    bear->Roar();
    Advance(0.1);
    EXPECT_TRUE(Fighter(a)->stunned && Fighter(b)->stunned);
}

TEST_F(HitsTest, EatDetectorOffersOnlyACarcass) {
    GameObject* alive = InFront("Wolf");
    Advance(0.1);
    EXPECT_EQ(bear->curObjectToEat, nullptr);
    EXPECT_FALSE(bear->eatButton->activeSelf());
    Fighter(alive)->Bitten(100000, false, false);
    bear->ToggleEatCollider();  // what a dying animal that had struck the bear does
    Advance(0.1);
    EXPECT_EQ(bear->curObjectToEat, alive);
    EXPECT_TRUE(bear->eatButton->activeSelf());
    // Walking away withdraws the offer.
    PlaceBear({0, 0, -30});
    // The offer goes only when physics steps notice that the carcass is out of reach.
    Advance(0.1);
    EXPECT_EQ(bear->curObjectToEat, nullptr);
    EXPECT_FALSE(bear->eatButton->activeSelf());
}
