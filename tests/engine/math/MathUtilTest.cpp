/*
 * Checks the scalar helpers for interpolation, stepping, wrapping and angle differences against
 * worked inputs. The static_asserts are evaluated by the compiler, so lerp and clamp01 have to
 * stay constexpr. Angles are in degrees, and their cases gather round the wrap points, where a
 * wrong interval end would show.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

static_assert(lerp(0.0f, 10.0f, 2.0f) == 10.0f);
static_assert(lerp(0.0f, 10.0f, -1.0f) == 0.0f);
static_assert(clamp01(0.5f) == 0.5f);

TEST(MathUtil, LerpClampsFactor) {
    struct Row { float a, b, t, expected; };
    const Row rows[] = {
        {0, 10, -0.5f, 0},  {0, 10, 0, 0},    {0, 10, 0.25f, 2.5f}, {0, 10, 1, 10},
        {0, 10, 1.5f, 10},  {10, -10, 2, -10}, {10, -10, -3, 10},   {-4, 4, 0.5f, 0},
    };
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(lerp(r.a, r.b, r.t), r.expected) << r.a << " " << r.b << " t=" << r.t;
    // Extrapolates instead of clamping: 0 + 10 * 1.5 = 15, where lerp stops at 10 for the same
    // factor.
    EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, -0.5f), -5.0f);
}

TEST(MathUtil, InverseLerpMoveTowardsRepeat) {
    EXPECT_FLOAT_EQ(inverseLerp(10, 20, 15), 0.5f);
    EXPECT_FLOAT_EQ(inverseLerp(10, 20, 25), 1.0f);
    EXPECT_FLOAT_EQ(inverseLerp(10, 20, 5), 0.0f);
    // Equal ends leave a zero span to divide by, so 0 is the agreed answer.
    EXPECT_FLOAT_EQ(inverseLerp(3, 3, 7), 0.0f);

    EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3.0f);
    // A step longer than the distance left lands on the target and does not overshoot.
    EXPECT_FLOAT_EQ(moveTowards(0, 10, 30), 10.0f);
    EXPECT_FLOAT_EQ(moveTowards(10, 0, 3), 7.0f);
    EXPECT_FLOAT_EQ(moveTowards(5, 5, 1), 5.0f);

    EXPECT_FLOAT_EQ(repeat(7, 5), 2.0f);
    // Negative input wraps upwards, -1 + 5 = 4, where a plain fmod would give -1.
    EXPECT_FLOAT_EQ(repeat(-1, 5), 4.0f);
    EXPECT_FLOAT_EQ(repeat(5, 5), 0.0f);
}

TEST(MathUtil, DeltaAngleRangeIsHalfOpen) {
    struct Row { float a, b, expected; };
    // Half turns come out as +180 from either side, and 181 becomes 181 - 360 = -179.
    const Row rows[] = {
        {0, 90, 90},    {90, 0, -90},   {0, 180, 180},  {180, 0, 180},  {350, 10, 20},
        {10, 350, -20}, {0, 540, 180},  {0, -180, 180}, {0, 181, -179}, {720, 30, 30},
    };
    for (const Row& r : rows) {
        float d = deltaAngle(r.a, r.b);
        EXPECT_NEAR(d, r.expected, 1e-4f) << r.a << " -> " << r.b;
        EXPECT_TRUE(d > -180.0f && d <= 180.0f);
    }
    EXPECT_NEAR(deltaAngle(0, lerpAngle(350, 10, 0.5f)), 0.0f, 1e-4f);
    EXPECT_NEAR(moveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_NEAR(deltaAngle(moveTowardsAngle(350, 10, 50), 10), 0.0f, 1e-4f);
}

TEST(MathUtil, WrapDegreesNeverReturns360) {
    // In float, 360 - 1e-6 rounds to 360 itself, so the tiny negative input has to be folded back
    // to 0.
    const float rows[][2] = {{0, 0}, {360, 0}, {-90, 270}, {725, 5}, {-1e-6f, 0}, {359.5f, 359.5f}};
    for (const auto& r : rows) {
        float w = wrapDegrees(r[0]);
        EXPECT_GE(w, 0.0f);
        EXPECT_LT(w, 360.0f);
        EXPECT_NEAR(w, r[1], 1e-3f) << r[0];
    }
}

TEST(MathUtil, Approximately) {
    EXPECT_TRUE(approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_TRUE(approximately(0.0f, 0.0f));
    EXPECT_FALSE(approximately(0.0f, 1e-3f));
}

}  // namespace
}  // namespace hr
