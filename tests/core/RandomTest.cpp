/*
 * Draws from the shared seeded generator and checks the bounds of the integer and float ranges;
 * each test seeds first, so its draws do not depend on what ran before.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace jobsite {
namespace {

TEST(Random, IntRangeIsHalfOpenAndSeedRepeats) {
    Random::seed(7);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 400; ++i) {
        int v = Random::range(0, 3);
        first.push_back(v);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    Random::seed(7);
    for (int expected : first) {
        EXPECT_EQ(Random::range(0, 3), expected);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}

TEST(Random, FloatRangeIsInclusive) {
    Random::seed(1);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

} // namespace
} // namespace jobsite
