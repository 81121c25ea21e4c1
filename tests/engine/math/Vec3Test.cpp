/*
 * Checks Vec3 arithmetic, lengths, angles, stepping and projection. The compile-time part pins
 * down the axis convention that the cross products rely on. Exact comparison is used where the
 * result must be an input value or a whole number, and a tolerance where rounding is expected.
 * Zero vectors appear in several tests because they have no direction to divide out.
 */
#include "engine/math/Vec3.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestUtil.h"

namespace hr {
namespace {

using test::vecNear;

// The left-handed frame uses the ordinary cross product formula.
static_assert(cross(Vec3::right(), Vec3::up()) == Vec3::forward());
static_assert(cross(Vec3::up(), Vec3::forward()) == Vec3::right());
static_assert(cross(Vec3::forward(), Vec3::right()) == Vec3::up());
static_assert(Vec3::left() == -Vec3::right() && Vec3::down() == -Vec3::up() && Vec3::back() == -Vec3::forward());
static_assert(Vec3{} == Vec3::zero() && Vec3::one() == Vec3{1, 1, 1});
static_assert(lerp(Vec3{}, Vec3{2, 4, 6}, 0.5f) == Vec3{1, 2, 3});

TEST(Vec3, Operators) {
    Vec3 a{1, 2, 3}, b{4, -5, 6};
    EXPECT_EQ(a + b, (Vec3{5, -3, 9}));
    EXPECT_EQ(a - b, (Vec3{-3, 7, -3}));
    EXPECT_EQ(-a, (Vec3{-1, -2, -3}));
    EXPECT_EQ(a * 2, (Vec3{2, 4, 6}));
    EXPECT_EQ(2 * a, (Vec3{2, 4, 6}));
    EXPECT_EQ(b / 2, (Vec3{2, -2.5f, 3}));
    Vec3 c = a;
    c += b;
    c -= Vec3{1, 1, 1};
    // Worked through: (5, -3, 9), then (4, -4, 8), then (8, -8, 16).
    c *= 2;
    EXPECT_EQ(c, (Vec3{8, -8, 16}));
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(dot(a, b), 12.0f);
    EXPECT_EQ(scale(a, b), (Vec3{4, -10, 18}));
    EXPECT_EQ(min(a, b), (Vec3{1, -5, 3}));
    EXPECT_EQ(max(a, b), (Vec3{4, 2, 6}));
}

TEST(Vec3, LengthNormalizeDistance) {
    // Chosen for a whole result: 4 + 9 + 36 = 49. The distance below has the same (2, 3, 6) as its
    // difference.
    EXPECT_FLOAT_EQ(length(Vec3{2, 3, 6}), 7.0f);
    EXPECT_FLOAT_EQ(lengthSquared(Vec3{2, 3, 6}), 49.0f);
    EXPECT_FLOAT_EQ(distance(Vec3{1, 1, 1}, Vec3{3, 4, 7}), 7.0f);
    EXPECT_TRUE(vecNear(normalized(Vec3{2, 3, 6}), Vec3{2, 3, 6} / 7.0f, 1e-6f));
    // About 0.0023 long, which is short but must not be taken for zero.
    EXPECT_FLOAT_EQ(length(normalized(Vec3{1e-3f, -2e-3f, 5e-4f})), 1.0f);
    EXPECT_EQ(normalized(Vec3{}), Vec3{});
    EXPECT_FLOAT_EQ(length(clampMagnitude(Vec3{0, 30, 40}, 5)), 5.0f);
    EXPECT_EQ(clampMagnitude(Vec3{1, 0, 0}, 5), (Vec3{1, 0, 0}));
}

TEST(Vec3, AngleBetweenTable) {
    struct Row { Vec3 a, b; float degrees; };
    const Row rows[] = {
        {Vec3::forward(), Vec3::right(), 90},  {Vec3::forward(), Vec3::back(), 180},
        {Vec3::forward(), Vec3::forward(), 0}, {{1, 0, 0}, {1, 1, 0}, 45},
        {{0, 0, 5}, {0, 3, 3}, 45},            {Vec3{}, Vec3::up(), 0},
        {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f},
    };
    // For the 0.001 radian row the cosine is so close to 1 that a float acos would miss this
    // tolerance. The zero vector counts as 0 degrees.
    for (const Row& r : rows) EXPECT_NEAR(angleBetween(r.a, r.b), r.degrees, 1e-4f);
    // The sign is positive for a clockwise turn seen from above, the same sense as angleAxis about
    // up.
    EXPECT_NEAR(signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(signedAngle(Vec3::forward(), Vec3::left(), Vec3::up()), -90.0f, 1e-4f);
}

TEST(Vec3, MoveTowardsAndProjection) {
    EXPECT_TRUE(vecNear(moveTowards(Vec3{}, Vec3{0, 0, 10}, 3), Vec3{0, 0, 3}));
    // The step equals the distance, and the target must come back exactly, without rounding.
    EXPECT_EQ(moveTowards(Vec3{}, Vec3{0, 3, 4}, 5), (Vec3{0, 3, 4}));
    EXPECT_EQ(moveTowards(Vec3{}, Vec3{0, 3, 4}, 50), (Vec3{0, 3, 4}));
    // Start and target coincide, so dividing by the distance would give NaN.
    EXPECT_EQ(moveTowards(Vec3{1, 1, 1}, Vec3{1, 1, 1}, 0), (Vec3{1, 1, 1}));

    Vec3 v{3, 4, 5};
    // Only the direction of the second vector counts; its length of 2 must not scale the result.
    EXPECT_TRUE(vecNear(project(v, Vec3{0, 2, 0}), Vec3{0, 4, 0}));
    EXPECT_TRUE(vecNear(projectOnPlane(v, Vec3{0, 2, 0}), Vec3{3, 0, 5}));
    EXPECT_EQ(project(v, Vec3{}), Vec3{});
    // With no normal there is nothing to remove, so v returns unchanged.
    EXPECT_EQ(projectOnPlane(v, Vec3{}), v);
}

}  // namespace
}  // namespace hr
