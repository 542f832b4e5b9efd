/*
 * Checks the random source for repeatable sequences, range limits and even spread. The generator
 * is shared static state, so the tests that look at many draws seed it first and give the same
 * result on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/core/Random.h"

using engine::Random;

namespace {

constexpr int kDraws = 20000;

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    auto draw = [](uint32_t seed) {
        Random::InitState(seed);
        std::vector<float> out;
        // Alternates float and int draws, so both kinds must repeat from the same seed.
        for (int i = 0; i < 20; ++i)
            out.push_back(i % 2 ? Random::value() : static_cast<float>(Random::Range(0, 1000)));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(RandomTest, IntRangeNeverReturnsItsMaximum) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        int v = Random::Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    // The width of this range does not fit in an int, so a plain subtraction would overflow.
    int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(RandomTest, EmptyRangesReturnTheirMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    // A reversed range counts as empty too and gives its first argument.
    EXPECT_EQ(Random::Range(2.5f, -1.0f), 2.5f);
}

TEST(RandomTest, FloatRangeStaysWithinItsBoundsAndCoversThem) {
    Random::InitState(11);
    // Each starts beyond the opposite end of the range, so the first draw replaces both.
    float low = 10, high = -10;
    for (int i = 0; i < kDraws; ++i) {
        float v = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, -1.99f);
    EXPECT_GT(high, 2.99f);
}

TEST(RandomTest, InsideUnitCircleIsInsideAndSpreadOut) {
    Random::InitState(3);
    int quadrants[4] = {};
    int outerHalf = 0;
    for (int i = 0; i < kDraws; ++i) {
        engine::Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.magnitude(), 1.0f + 1e-6f);
        // The index adds 1 for x at or above zero and 2 for y, giving 0 to 3.
        quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)]++;
        // The radius 0.7071 encloses half the area, so about 10000 draws should lie outside it. A
        // radius drawn evenly would put only about 29 percent there.
        outerHalf += p.magnitude() > 0.70710678f;
    }
    for (int q : quadrants) EXPECT_GT(q, kDraws / 5);
    EXPECT_NEAR(outerHalf, kDraws / 2, kDraws / 20) << "uniform over the area, not the radius";
}

}  // namespace
