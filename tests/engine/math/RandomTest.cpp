/*
 * Checks that a seed fixes the sequence, that the ranges keep their bounds and that samples spread
 * out as expected. The seeds are constants, so the statistical limits pass or fail the same way
 * from run to run.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace hr {
namespace {

TEST(Random, MatchesPublishedPcg32Vector) {
    // pcg32_srandom_r(42, 54) from the PCG reference implementation's demo.
    Random rng(42);
    const uint32_t expected[] = {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    for (uint32_t e : expected) EXPECT_EQ(rng.nextU32(), e);
}

TEST(Random, SameSeedSameSequence) {
    Random a(12345), b(12345), c(12346);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t va = a.nextU32();
        EXPECT_EQ(va, b.nextU32());
        // Different seeds may agree on single values, so one difference in 100 draws is enough.
        differs |= va != c.nextU32();
    }
    EXPECT_TRUE(differs);
    Random d(99);
    uint32_t first = d.nextU32();
    // Moves the state on, so the match below shows that seed() starts over.
    d.nextU32();
    d.seed(99);
    EXPECT_EQ(d.nextU32(), first);
    EXPECT_EQ(Random().nextU32(), Random(1).nextU32());
}

TEST(Random, RangeBounds) {
    Random rng(3);
    // Starting at the opposite ends lets the first samples replace both values.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float f = rng.range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The upper end is exclusive for integers: -3 to 3 makes seven values.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(rng.range(5, 5), 5);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(rng.range(5, 2), 5);
    EXPECT_EQ(rng.range(0, 1), 0);
    for (int i = 0; i < 100; ++i) {
        // This span does not fit in an int, so a signed subtraction would overflow.
        int v = rng.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, InsideUnitSphere) {
    Random rng(11);
    Vec3 sum{};
    for (int i = 0; i < 5000; ++i) {
        Vec3 p = rng.insideUnitSphere();
        ASSERT_LE(lengthSquared(p), 1.0f);
        sum += p;
    }
    // Evenly spread points average out near the centre, and a bias to one side would move the
    // mean.
    EXPECT_LT(length(sum / 5000.0f), 0.05f);
}

}  // namespace
}  // namespace hr
