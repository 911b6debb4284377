/*
 * Follows experience from a gain or a kill to its results: the bear's level, needs, size and
 * attack, the unlocked attacks, the mate and the cubs, and the stored values. Most tests start the
 * game from chosen stored values, make one or two gains, then compare the fields in memory with
 * the labels, sliders and store, which must agree. Tests that loop over starts empty the store
 * first, because progress saved by one round would otherwise be loaded by the next. The level
 * formulas and the comma text are checked on their own at the end, without a running game.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "family/mate_aggressive_script.h"
#include "game_fixture.h"
#include <gtest/gtest.h>
#include <map>
#include "game/sim_manager.h"
#include "player/bear_levels.h"

namespace {

// One-shots are recorded by clip name, so the comparison is by name. A null clip gives false,
// which means an expectation that a sound did play also fails when the clip is not set.
bool Played(engine::Scene& scene, const engine::AudioClip* clip) {
    for (const engine::OneShot& shot : scene.audio().recentOneShots)
        if (clip && shot.clip == clip->name) return true;
    return false;
}

}  // namespace

TEST_F(GameTest, GainsRaiseAtMostOneLevelEach) {
    struct Case {
        std::vector<int> gains;
        int level, experience, threshold;
        const char* label;
    };
    // Trace of the last two rows: 2600 passes the 1000 of level 1 and leaves 1600 at level 2. That
    // is over 1500, yet it stays until the gain of 1 makes 1601, which gives level 3 with 101
    // left.
    const Case cases[] = {
        {{999}, 1, 999, 1000, "999/1,000"},
        {{1000}, 2, 0, 1500, "0/1,500"},
        // Worth more than a level: the excess waits for the next gain, of any size.
        {{2600}, 2, 1600, 1500, "1,600/1,500"},
        {{2600, 1}, 3, 101, 2000, "101/2,000"},
    };
    for (const Case& c : cases) {
        // Without this the level reached in one row would be loaded at the start of the next.
        store.DeleteAll();
        StartGame();
        for (int gain : c.gains) sim->levels().GainExperience(gain);
        std::string at = "after " + std::to_string(c.gains.back());
        EXPECT_EQ(sim->levels().curLevel, c.level) << at;
        EXPECT_EQ(sim->levels().curExperience, c.experience) << at;
        EXPECT_EQ(sim->levels().experienceToNextLevel, c.threshold) << at;
        EXPECT_EQ(sim->levels().experienceLabel->text, c.label) << at;
        // The slider is not held at 1 while an excess waits: 1600 of 1500 expects about 1.067.
        EXPECT_FLOAT_EQ(sim->levels().experienceSlider->value, static_cast<float>(c.experience) / c.threshold) << at;
        EXPECT_EQ(store.GetInt("curExperience"), c.experience) << at;
        // The level is stored when it changes, not with each gain, so the row that stays at level
        // 1 expects no key at all.
        EXPECT_EQ(store.HasKey("curLevel"), c.level > 1) << at;
        if (c.level > 1) {
            EXPECT_EQ(store.GetInt("curLevel"), c.level) << at;
        }
        EXPECT_EQ(sim->hud().experienceGainLabel->text, "+" + std::to_string(c.gains.back()) + " EXP") << at;
    }
}

TEST_F(GameTest, LevelFiftyHoldsTheBarFull) {
    // Level 50 needs 1000 + 500 * 49 = 25500, so the start is 500 short and the gain goes far past
    // the end. The surplus is dropped instead of waiting as it does at lower levels.
    StartGame({{"curLevel", 50}, {"curExperience", 25000}});
    sim->levels().GainExperience(100000);
    EXPECT_EQ(sim->levels().curLevel, 50);
    EXPECT_EQ(sim->levels().curExperience, 25500);
    EXPECT_EQ(sim->levels().experienceLabel->text, "25,500/25,500");
    EXPECT_FLOAT_EQ(sim->levels().experienceSlider->value, 1);
    EXPECT_EQ(store.GetInt("curExperience"), 25500);
    EXPECT_EQ(store.GetInt("curLevel"), 50);
    // Filling the last bar is not a level gained, so it must stay silent.
    EXPECT_FALSE(Played(*scene, sim->levels().levelUPSound));
}

TEST_F(GameTest, ALevelHealsFillsTheNeedsAndGrowsTheBear) {
    StartGame();
    // Leaves 40 of 100 health, so that the full health expected later must come from the level.
    sim->vitals().PlayerHit(60);
    // The sliders are lowered together with the amounts. Otherwise a bar still standing at 1 from
    // the start would pass without having been updated.
    sim->vitals().hungerAmount = sim->vitals().hungerSlider->value = 0.2f;
    sim->vitals().thirstAmount = sim->vitals().thirstSlider->value = 0.3f;
    sim->vitals().energyAmount = sim->vitals().energySlider->value = 0.4f;
    // Both flags are raised by hand so that a level that cleared either of them would be noticed.
    sim->vitals().loseHunger = true;
    sim->vitals().gainThirst = true;
    // Removes the sound of the hit and anything from the start, so a level sound found later
    // belongs to this gain.
    scene->audio().recentOneShots.clear();

    sim->levels().GainExperience(1000);
    EXPECT_EQ(sim->vitals().maxHealth, 121);
    EXPECT_EQ(sim->vitals().curHealth, 121);
    // Exact comparison is intended: the amounts are set to 1, not raised towards it in steps.
    for (float amount : {sim->vitals().healthAmount, sim->vitals().hungerAmount, sim->vitals().thirstAmount, sim->vitals().energyAmount}) EXPECT_EQ(amount, 1);
    for (Slider* bar : {sim->vitals().healthSlider, sim->vitals().hungerSlider, sim->vitals().thirstSlider, sim->vitals().energySlider})
        EXPECT_EQ(bar->value, 1) << bar->gameObject().name;
    // The drain and refill flags are left alone.
    EXPECT_TRUE(sim->vitals().loseHunger);
    EXPECT_TRUE(sim->vitals().gainThirst);
    EXPECT_EQ(bear->attackDamage, 3);
    EXPECT_EQ(bear->curLevel, 2);
    // One level above the first adds a sixtieth to the scale.
    EXPECT_FLOAT_EQ(bear->transform().localScale.x, 1 + 1.0f / 60);
    EXPECT_TRUE(Played(*scene, sim->levels().levelUPSound));
    EXPECT_EQ(sim->hud().announcementLabel->text, "LEVEL UP!");
    EXPECT_TRUE(sim->hud().announcementLabelAlphaTween->playing());
    EXPECT_EQ(store.GetInt("curLevel"), 2);
}

TEST_F(GameTest, ReachingLevelTenUnlocksTheBite) {
    // The two starts sit on either side of the limit: 8 reaches 9 and keeps the cover, 9 reaches
    // 10 and loses it. The unlock text also takes the place of the usual level message.
    const struct {
        int from;
        const char* announced;
        bool coverStays;
    } cases[] = {{8, "LEVEL UP!", true}, {9, "Unlocked Bite!", false}};
    for (const auto& c : cases) {
        store.DeleteAll();
        StartGame({{"curLevel", c.from}});
        ASSERT_TRUE(sim->levels().lockedAttack2Button->activeSelf());
        // A gain of exactly the threshold raises one level and leaves nothing over.
        sim->levels().GainExperience(sim->levels().experienceToNextLevel);
        EXPECT_EQ(sim->levels().curLevel, c.from + 1);
        EXPECT_EQ(sim->hud().announcementLabel->text, c.announced) << "from " << c.from;
        EXPECT_EQ(sim->levels().lockedAttack2Button->activeSelf(), c.coverStays) << "from " << c.from;
        // The third attack has its own limit, so its cover must stay in both rounds.
        EXPECT_TRUE(sim->levels().lockedAttack3Button->activeSelf());
    }
}

TEST_F(GameTest, KillingAnAnimalFeedsTheWholeFamily) {
    // The stored amounts are far below each member's threshold, for example 240 of 2000 for the
    // level 3 cub, so the results are plain sums with no level in between.
    StartGame({{"HasMate", 1},
               {"Mate0", 1},
               {"mateCurExperience", 100},
               {"HasPup1", 1},
               {"pup1CurrentLevel", 3},
               {"pup1CurExperience", 200},
               {"HasPup2", 1},
               {"pup2CurrentLevel", 4},
               {"pup2CurExperience", 300},
               {"DinosDefeated", 4}});
    // A bare object is enough here, since the kill is reported by hand and the object only has to
    // be found in the list.
    GameObject* wolf = scene->CreateObject("wolf");
    sim->pools().allEnemiesList.push_back(wolf);
    sim->levels().KilledEnemy(40, wolf);
    EXPECT_EQ(sim->levels().curExperience, 40);
    // The 40 points are not shared out: the bear, the mate and both cubs each receive the full
    // amount.
    EXPECT_EQ(sim->family().mateCurExperience, 140);
    EXPECT_EQ(sim->family().pup1CurExperience, 240);
    EXPECT_EQ(sim->family().pup2CurExperience, 340);
    EXPECT_EQ(store.GetInt("mateCurExperience"), 140);
    EXPECT_EQ(store.GetInt("pup1CurExperience"), 240);
    EXPECT_EQ(store.GetInt("pup2CurExperience"), 340);
    EXPECT_EQ(store.GetInt("DinosDefeated"), 5);
    EXPECT_TRUE(std::find(sim->pools().allEnemiesList.begin(), sim->pools().allEnemiesList.end(), wolf) == sim->pools().allEnemiesList.end());
}

TEST_F(GameTest, CubsWithoutAMateGetNoExperience) {
    // There is a cub but no HasMate, and the cub's gain depends on the mate.
    StartGame({{"HasPup1", 1}, {"pup1CurExperience", 200}});
    sim->levels().GainExperience(40);
    EXPECT_EQ(sim->family().pup1CurExperience, 200);
    EXPECT_EQ(store.GetInt("pup1CurExperience"), 200);
}

TEST_F(GameTest, FamilyMembersLevelUpOnTheirOwnThresholds) {
    // The bond is on candidate 1, but the mate's fighting values follow candidate 0.
    StartGame({{"HasMate", 1},
               {"Mate1", 1},
               {"mateCurExperience", 999},
               {"HasPup1", 1},
               {"pup1CurrentLevel", 1},
               {"pup1CurExperience", 0},
               {"HasPup2", 1},
               {"pup2CurrentLevel", 77},
               {"pup2CurExperience", 38990}});
    // Both animals are kept at hand because the level shows on the first while the bonded one must
    // keep the attack it had before the gain.
    auto* first = sim->family().mateAnimals[0]->GetComponent<MateAggressiveScript>();
    auto* bonded = sim->family().mateAnimals[1]->GetComponent<MateAggressiveScript>();
    int bondedAttack = bonded->attackDamage;

    sim->levels().GainExperience(502);
    EXPECT_EQ(sim->family().mateCurrentLevel, 2);
    // 999 + 502 = 1501, less the 1000 of level 1, leaves 501 at level 2.
    EXPECT_EQ(sim->family().mateCurExperience, 501);
    EXPECT_EQ(sim->family().mateExperienceToNextLevel, 1500);
    EXPECT_EQ(store.GetInt("mateCurrentLevel"), 2);
    EXPECT_EQ(store.GetInt("mateCurExperience"), 501);
    // The factor for level 2 is one and a sixth, rounded up: an initAttack of 10 gives 11.67 and
    // so 12.
    EXPECT_EQ(first->attackDamage, static_cast<int>(std::ceil((1 / 6.0f + 1) * static_cast<float>(first->initAttack))));
    EXPECT_EQ(bonded->attackDamage, bondedAttack);

    EXPECT_EQ(sim->family().pup1CurrentLevel, 1);
    EXPECT_EQ(sim->family().pup1CurExperience, 502);
    // 502 + 498 is exactly 1000, so reaching the threshold is enough and the cub starts level 2 at
    // 0. The mate stands at 999 of 1500 and does not move up.
    sim->levels().GainExperience(498);
    EXPECT_EQ(sim->family().pup1CurrentLevel, 2);
    EXPECT_EQ(sim->family().pup1CurExperience, 0);
    EXPECT_EQ(store.GetInt("pup1CurrentLevel"), 2);
    EXPECT_EQ(sim->family().pup1Animal->GetComponent<MateAggressiveScript>()->myLevel, 2);

    // A stored cub level beyond the cap holds its bar full.
    EXPECT_EQ(sim->family().pup2CurrentLevel, 77);
    // Level 77 needs 1000 + 500 * 76 = 39000. The stored 38990 passes that with the first gain and
    // is held there, and the level does not change.
    EXPECT_EQ(sim->family().pup2CurExperience, ExperienceForLevel(77));
    EXPECT_EQ(store.GetInt("pup2CurExperience"), ExperienceForLevel(77));
}

TEST_F(GameTest, LockedCoversShowTheirHint) {
    StartGame();
    for (auto [button, hint] : {std::pair{"lockedAttack2Button", sim->levels().lockedAttack2Panel},
                                std::pair{"lockedAttack3Button", sim->levels().lockedAttack3Panel}}) {
        ASSERT_TRUE(Object(button)->GetComponent<engine::Button>()->Press()) << button;
        EXPECT_TRUE(hint->playing() && hint->forward()) << button;
        // The hint must be fully visible at once, before any time has passed.
        EXPECT_FLOAT_EQ(hint->gameObject().GetComponent<engine::Widget>()->alpha, 1) << button;
        Advance(1.0);
        float midway = hint->factor();
        // The hint has to be under way here, or the 0 expected after the second press would prove
        // nothing.
        EXPECT_GT(midway, 0) << button;
        // Pressed again halfway, the hint starts over.
        Object(button)->GetComponent<engine::Button>()->Press();
        EXPECT_FLOAT_EQ(hint->factor(), 0) << button;
    }
}

// ---- the level formulas ----



TEST(LevelFormulas, MaximumHealthRoundsUpInSinglePrecision) {
    // These five levels come out one above the exact value, and players have
    // always seen them so.
    const std::map<int, int> rounded{{2, 121}, {8, 241}, {20, 481}, {39, 861}, {44, 961}};
    for (int level = 1; level <= 50; ++level) {
        auto it = rounded.find(level);
        // At level 50 the exact rule gives 100 + 20 * 49 = 1080.
        int expected = it != rounded.end() ? it->second : 100 + 20 * (level - 1);
        EXPECT_EQ(MaxHealthForLevel(level), expected) << "level " << level;
    }
}

TEST(LevelFormulas, ExperienceAndAttackAreExact) {
    for (int level = 1; level <= 50; ++level) {
        EXPECT_EQ(ExperienceForLevel(level), 1000 + 500 * (level - 1)) << "level " << level;
    }
    EXPECT_EQ(AttackDamageForLevel(1), 2);
    EXPECT_EQ(AttackDamageForLevel(2), 3);
    EXPECT_EQ(AttackDamageForLevel(50), 27);
}

TEST(CommaString, GroupsDigitsInThrees) {
    // The object is made without a scene or a start, so GetCommaString must work from its argument
    // alone.
    BearLevels levels;
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {999, "999"},     {1000, "1,000"},         {1500, "1,500"},
        {25500, "25,500"},  {100000, "100,000"}, {1234567890, "1,234,567,890"},
        {-5, "-5"},         {-100, "-100"},   {-1234, "-1,234"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(levels.GetCommaString(amount), text) << amount;
}
