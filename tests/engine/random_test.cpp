/*
 * Checks seeded draws: equal seeds repeat the same sequence, integer ranges leave out their top
 * and fall back to their bottom when empty, and float ranges stay within both ends. The seeds are
 * fixed, so a failing run can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "engine/random.h"

namespace {

using engine::Random;

TEST(Random, SameSeedGivesTheSameDraws) {
    Random a(42), b(42), c(43);
    std::vector<float> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Range(0.0f, 1.0f) + static_cast<float>(a.Range(0, 1000)));
        fromB.push_back(b.Range(0.0f, 1.0f) + static_cast<float>(b.Range(0, 1000)));
        fromC.push_back(c.Range(0.0f, 1.0f) + static_cast<float>(c.Range(0, 1000)));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);

    // Reseeding starts the sequence over.
    a.Seed(42);
    EXPECT_EQ(a.Range(0.0f, 1.0f) + static_cast<float>(a.Range(0, 1000)), fromB.front());
}

TEST(Random, IntegerRangeLeavesOutItsTop) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-1, 3));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1, 2}));

    // The distance from INT_MIN to INT_MAX is 4294967295, more than an int can hold, so this
    // covers a width that signed arithmetic would overflow on.
    for (int i = 0; i < 2000; ++i) {
        int wide = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(Random, IntegerRangeGivesItsBottomWhenEmpty) {
    Random r(7);
    EXPECT_EQ(r.Range(5, 5), 5);
    // A top below the bottom counts as empty too.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(4, 5), 4);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random r(11);
    // Both start outside the range, so the first draw replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 5000; ++i) {
        float v = r.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Spread over the whole range, not bunched at one end.
    EXPECT_LT(lowest, -1.9f);
    EXPECT_GT(highest, 2.9f);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
