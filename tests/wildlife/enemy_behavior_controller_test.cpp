/*
 * Checks what makes an animal drop its wandering: a roar, the bear entering its perimeter, or a
 * wall. The tests call the roar or the controller's PerimeterBreach directly, then read which
 * behaviour is enabled, as a takeover turns wandering off and fighting or fleeing on. Temperament
 * picks the outcome and chance can suppress it, so tests that need a certain reaction set
 * chanceToReact to 1.
 */
#include "engine/audio.h"
#include "engine/collider.h"
#include "player/skill_button.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife_fixture.h"

using engine::GameObject;
using engine::Vec3;

class ReactionsTest : public WildlifeTest {
protected:
    void SetUp() override {
        StartWild();
        PlaceBear({0, 0, 0});
    }
    EnemyBehaviorController* Controller(GameObject* animal) { return animal->GetComponent<EnemyBehaviorController>(); }
    // Handed to PerimeterBreach as the collider that entered, so no test has to wait for a physics
    // contact.
    engine::Collider& BearBody() { return *bear->gameObject().GetComponent<engine::CapsuleCollider>(); }
};

TEST_F(ReactionsTest, RoarReachesAnimalsCloserThanTwentyUnits) {
    GameObject* near = Spawn("Moose", {19.9f, 0, 0});
    GameObject* edge = Spawn("Moose", {0, 0, 20});
    near->transform.SetPosition({19.9f, 0, 0});
    edge->transform.SetPosition({0, 0, 20});
    PlaceBear({0, 0, 0});
    bear->transform().SetPosition({0, 0, 0});
    sim->vitals().MakeAllEnemiesReact(2);
    EXPECT_TRUE(Fighter(near)->enabled()) << "a neutral animal fights after a roar";
    // The limit is exclusive: 19.9 units is reached, exactly 20 is not.
    EXPECT_FALSE(Fighter(edge)->enabled());
    EXPECT_TRUE(sim->vitals().roarCooldownSprite->isCooling);
    EXPECT_TRUE(sim->vitals().loseEnergy);
}

TEST_F(ReactionsTest, RoarBeforeThePoolsAreFullOnlyCoolsAndCosts) {
    GameObject* wolf = Spawn("Wolf", {5, 0, 0});
    // The wolf is well within range at 5 units, so only this flag can keep it from reacting.
    sim->pools().spawningComplete = false;
    sim->vitals().MakeAllEnemiesReact(2);
    EXPECT_FALSE(Fighter(wolf)->enabled());
    EXPECT_TRUE(sim->vitals().roarCooldownSprite->isCooling);
    EXPECT_TRUE(sim->vitals().loseEnergy);
}

TEST_F(ReactionsTest, PerimeterTakeoverByTemperament) {
    GameObject* moose = Spawn("Moose", {50, 0, 50});
    GameObject* deer = Spawn("Deer", {60, 0, 60});
    Controller(deer)->chanceToReact = 1;
    Controller(moose)->chanceToReact = 1;
    Controller(moose)->PerimeterBreach(BearBody());
    EXPECT_TRUE(Wandering(moose)->enabled()) << "a neutral animal ignores the player walking by";
    Controller(deer)->PerimeterBreach(BearBody());
    EXPECT_TRUE(deer->GetComponent<EnemyEvasiveBehavior>()->enabled());
    EXPECT_FALSE(Wandering(deer)->enabled());
    EXPECT_FALSE(Fighter(deer)->enabled());
    EXPECT_EQ(Wandering(deer)->swimSpeed, Speed::still);
}

TEST_F(ReactionsTest, AboutOneEntryInFiveProvokesNothing) {
    int provoked = 0;
    const int kEntries = 400;
    for (int i = 0; i < kEntries; ++i) {
        GameObject* wolf = Spawn("Wolf", {50, 0, 50});
        Controller(wolf)->PerimeterBreach(BearBody());
        if (Fighter(wolf)->enabled()) {
            ++provoked;
            // Ends the fight before the wolf is parked, since later rounds may be handed the same
            // animal and count any fight they find.
            Fighter(wolf)->ReturnToIdle();
        }
        sim->pools().ReturnDinosaur(wolf);
    }
    // Expects 320 takeovers in 400 entries, give or take 32, so 288 to 352 pass.
    EXPECT_NEAR(provoked, kEntries * 0.8, kEntries * 0.08);
}

TEST_F(ReactionsTest, AngryCallIsNotLayered) {
    GameObject* wolf = Spawn("Wolf", {50, 0, 50});
    Controller(wolf)->chanceToReact = 1;
    engine::AudioSource* voice = wolf->GetComponent<engine::AudioSource>();
    // Silences any call already playing, which would otherwise suppress the one this test counts.
    voice->Stop();
    auto calls = [&] {
        int n = 0;
        for (const auto& shot : scene->audio().recentOneShots) n += shot.clip == "wolfAngry";
        return n;
    };
    Controller(wolf)->PerimeterBreach(BearBody());
    EXPECT_EQ(calls(), 1);
    Fighter(wolf)->ReturnToIdle();
    // No frame has run since the first breach, so that call cannot have finished.
    Controller(wolf)->PerimeterBreach(BearBody());  // still calling
    EXPECT_EQ(calls(), 1);
    EXPECT_TRUE(Fighter(wolf)->enabled()) << "the takeover itself still happens";
}

TEST_F(ReactionsTest, WallsTurnAnimalsBackAndEndAFightUnlessItIsGoingHome) {
    GameObject* wall = Object("EnemyWallNorth");
    engine::Collider& wallBox = *wall->GetComponent<engine::Collider>();
    GameObject* wolf = Spawn("Wolf", {50, 0, 50});
    Controller(wolf)->React();
    Controller(wolf)->PerimeterBreach(wallBox);
    EXPECT_FALSE(Fighter(wolf)->enabled());
    EXPECT_EQ(Wandering(wolf)->moveSpeed, 0) << "stops to turn round";

    Controller(wolf)->React();
    Controller(wolf)->ReturnToBase(Object("EnemySpawnPoint0"));
    float heading = wolf->transform.eulerAngles().y;
    Controller(wolf)->PerimeterBreach(wallBox);
    EXPECT_TRUE(Fighter(wolf)->enabled()) << "going home keeps its fight";
    // Stays short of the four seconds after which going home ends the fight by itself.
    Advance(1.1);
    EXPECT_NE(wolf->transform.eulerAngles().y, heading) << "but turns anyway";
}
