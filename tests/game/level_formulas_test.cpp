/*
 * Pins the level formulas over levels 1 to 50 and the comma grouping of displayed numbers.
 * Expected values are worked out here in integers, apart from the listed exceptions.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/sim_manager.h"
#include "player/bear_levels.h"

TEST(LevelFormulas, MaximumHealthRoundsUpInSinglePrecision) {
    // These five levels come out one above the exact value, and players have
    // always seen them so.
    const std::map<int, int> rounded{{2, 121}, {8, 241}, {20, 481}, {39, 861}, {44, 961}};
    for (int level = 1; level <= 50; ++level) {
        auto it = rounded.find(level);
        // Level 3 is not in the table and expects 100 + 20 * 2 = 140; level 2 is, so 121 replaces
        // the exact 120.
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
    BearLevels levels;
    // The minus sign must not count as a digit: -100 takes no comma, while -1234 takes one after
    // the 1.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},           {999, "999"},     {1000, "1,000"},         {1500, "1,500"},
        {25500, "25,500"},  {100000, "100,000"}, {1234567890, "1,234,567,890"},
        {-5, "-5"},         {-100, "-100"},   {-1234, "-1,234"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(levels.GetCommaString(amount), text) << amount;
}
