// A member's fighting values by level, and its bites on the bear's target.

#include "family_fixture.h"
#include "wildlife/enemy_aggressive_script.h"

// The bite is ((level - 1) / 6 + 1) * 5 rounded up: level 13 gives (2 + 1) * 5 = 15. A cub's scale
// is (level - 1) / 50 + 0.5: level 13 gives 0.24 + 0.5 = 0.74. An adult's pace does not depend on
// its level.
TEST_F(FamilyTest, LevelsScaleTheBiteAndACubsSize) {
    StartGame();
    struct Case {
        int level;
        int bite;
        float cubScale;
    };
    // Made straight from the prefab, so the test needs neither a bond nor a birth.
    GameObject* cubObject = scene->Instantiate(kin().pup1Prefab, {0, 0, 0}, engine::Quat::Identity());
    for (Case c : {Case{1, 5, 0.5f}, Case{7, 10, 0.62f}, Case{13, 15, 0.74f}, Case{49, 45, 1.46f}}) {
        auto* mate = Candidate(0)->GetComponent<MateAggressiveScript>();
        auto* cub = cubObject->GetComponent<MateAggressiveScript>();
        cub->initAttack = 5;
        mate->UpdateStatsForLevel(c.level);
        cub->UpdateStatsForLevel(c.level);
        EXPECT_EQ(mate->GetAttackPower(), c.bite) << c.level;
        EXPECT_FLOAT_EQ(mate->movementSpeed, mate->initMovementSpeed) << "an adult's pace stays";
        EXPECT_NEAR(cubObject->transform.localScale.x, c.cubScale, 1e-4f) << c.level;
    }
}

TEST_F(FamilyTest, TheBondedMateJoinsTheBearsFightAndLandsBites) {
    StartGame();
    Bond(0);
    Advance(3);
    GameObject* animal = nullptr;
    // Animals appear over time, so the search is repeated for up to 20 s. Inactive entries of the
    // pool's list are passed over.
    for (int i = 0; i < 20 && !animal; ++i) {
        Advance(1);
        for (GameObject* a : sim->pools().allEnemiesList)
            if (a->tag == "Enemy" && a->activeInHierarchy() && a->GetComponent<EnemyAggressiveScript>()) animal = a;
    }
    ASSERT_NE(animal, nullptr);
    auto* fighter = animal->GetComponent<EnemyAggressiveScript>();
    Candidate(0)->transform.SetPosition(animal->transform.position() + engine::Vec3{6, 0, 0});
    // The target has to be set before the command, since the family attacks what the bear is
    // aiming at.
    sim->hud().curTarget = animal;
    kin().PrideAttack();
    EXPECT_EQ(std::string(Controller(Candidate(0))->ModeName()), "fighting");
    // Read before time moves on, so the loss measured is that of the next 4 s.
    int health = fighter->curHealth;
    Advance(4);
    EXPECT_LT(fighter->curHealth, health);
    kin().StopPrideAttack();
    EXPECT_EQ(std::string(Controller(Candidate(0))->ModeName()), "following");
}
