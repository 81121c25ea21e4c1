/*
 * Checks quaternion construction, products, heading and Euler conversion, and the look and from-to
 * builders. Results are mostly compared by what they do to vectors or through sameRotation,
 * because q and -q describe one rotation and a component comparison could reject a correct answer.
 * Exact equality is kept for the fallbacks, where degenerate input has to give identity. Angles
 * are in degrees, and Euler angles and headings are read back in [0, 360).
 */
#include "engine/math/Quat.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestUtil.h"

namespace hr {
namespace {

using test::isUnit;
using test::sameRotation;
using test::vecNear;

// A default quaternion is the identity rather than four zeros, which would be no rotation at all.
static_assert(Quat{} == Quat::identity());
static_assert(Quat::identity() * Vec3{1, 2, 3} == Vec3{1, 2, 3});

TEST(Quat, AngleAxisTurnsClockwiseAlongAxis) {
    // The ordinary formulas in our frame: angleAxis(90, up) turns forward onto right.
    EXPECT_TRUE(vecNear(angleAxis(90, Vec3::up()) * Vec3::forward(), Vec3::right()));
    EXPECT_TRUE(vecNear(angleAxis(90, Vec3::right()) * Vec3::up(), Vec3::forward()));
    EXPECT_TRUE(vecNear(angleAxis(90, Vec3::forward()) * Vec3::right(), Vec3::up()));
    EXPECT_TRUE(vecNear(angleAxis(-90, Vec3::up()) * Vec3::forward(), Vec3::left()));
    EXPECT_TRUE(vecNear(angleAxis(90, Vec3{0, 5, 0}) * Vec3::forward(), Vec3::right()));  // axis normalised
    // A zero axis has no direction to turn about, so the angle is ignored.
    EXPECT_EQ(angleAxis(45, Vec3{}), Quat::identity());
    // The heading turns clockwise seen from above: forward goes to right, and right goes to back.
    EXPECT_TRUE(vecNear(rightAxis(fromHeading(90)), Vec3::back()));
    EXPECT_TRUE(vecNear(upAxis(fromHeading(90)), Vec3::up()));
    EXPECT_TRUE(vecNear(forwardAxis(fromHeading(90)), Vec3::right()));
}

TEST(Quat, ProductAppliesRightOperandFirst) {
    Quat a = angleAxis(90, Vec3::up()), b = angleAxis(90, Vec3::right());
    Vec3 v{0.3f, -1.2f, 2.0f};
    // The same vector goes through the combined product and through two separate turns, which
    // fixes the operand order for arbitrary input.
    EXPECT_TRUE(vecNear((a * b) * v, a * (b * v)));
    // b first: up -> forward, then a: forward -> right.
    EXPECT_TRUE(vecNear((a * b) * Vec3::up(), Vec3::right()));
    EXPECT_TRUE(sameRotation(inverse(a) * a, Quat::identity()));
    // The squared length here is 4 + 4 = 8, so the inverse must divide the conjugate by 8, giving
    // 2 / 8 = 0.25. The conjugate alone would leave the product with length 8.
    EXPECT_TRUE(sameRotation(inverse(Quat{0, 2, 0, 2}) * Quat{0, 2, 0, 2}, Quat::identity()));
    EXPECT_FLOAT_EQ(dot(inverse(Quat{0, 2, 0, 2}), Quat{0, 2, 0, 2}), 0.0f);  // (0,-.25,0,.25)
    // There is no length to divide by, so the fallback is identity and not NaN.
    EXPECT_EQ(normalized(Quat{0, 0, 0, 0}), Quat::identity());
    EXPECT_TRUE(isUnit(normalized(Quat{1, 2, 3, 4})));
}

TEST(Quat, HeadingRoundTrips) {
    const float headings[] = {0, 90, 180, 270, 359, 45.5f, 123.25f, 359.9f, 0.1f};
    for (float h : headings) {
        float back = heading(fromHeading(h));
        EXPECT_GE(back, 0.0f);
        EXPECT_LT(back, 360.0f);
        // Compared as an angle difference because 359.9999 is a correct reading of heading 0,
        // though plain subtraction would put it almost 360 off.
        EXPECT_NEAR(deltaAngle(back, h), 0.0f, 1e-3f) << h;
    }
    // Input outside one turn is accepted: -90 + 360 = 270 and 450 - 360 = 90.
    EXPECT_NEAR(heading(fromHeading(-90)), 270.0f, 1e-3f);
    EXPECT_NEAR(heading(fromHeading(450)), 90.0f, 1e-3f);
    // Pitch and roll do not change the heading.
    EXPECT_NEAR(heading(fromEuler(30, 70, -20)), 70.0f, 1e-3f);
}

TEST(Quat, EulerRoundTrip) {
    // Each x lies strictly within 90 degrees of level, counting 350 as -10 and 271 as -89. Inside
    // that range the three angles are unique, so they can be compared one by one.
    const Vec3 table[] = {
        {0, 0, 0},     {10, 20, 30},   {350, 200, 5},  {45, 0, 0},   {0, 90, 0},  {0, 0, 90},
        {300, 359, 1}, {89, 180, 270}, {271, 10, 100}, {20, 320, 45}, {0, 270, 180},
    };
    for (Vec3 e : table) {
        Quat q = fromEuler(e);
        Vec3 back = eulerAngles(q);
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_NEAR(deltaAngle(back.x, e.x), 0.0f, 2e-3f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(deltaAngle(back.y, e.y), 0.0f, 2e-3f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(deltaAngle(back.z, e.z), 0.0f, 2e-3f) << e.x << " " << e.y << " " << e.z;
        EXPECT_TRUE(sameRotation(fromEuler(back), q));
    }
    // Composition order: z first, then x, then y.
    EXPECT_TRUE(sameRotation(fromEuler(10, 20, 30), angleAxis(20, Vec3::up()) * angleAxis(10, Vec3::right()) *
                                                         angleAxis(30, Vec3::forward())));
    // Beyond x in [-90, 90] the angles change but the rotation survives; gimbal lock too.
    for (Vec3 e : {Vec3{120, 30, 40}, Vec3{90, 30, 40}, Vec3{270, 10, 0}, Vec3{89.9999f, 5, 5}}) {
        Quat q = fromEuler(e);
        // Only the rotation is compared here. For example, (120, 30, 40) equals (60, 210, 220), so
        // the angles may differ while the turn is the same. The tolerance is wider because
        // precision drops near x = 90.
        EXPECT_TRUE(sameRotation(fromEuler(eulerAngles(q)), q, 5e-3f)) << e.x;
    }
    // At x = 90 the y and z turns share one axis and cannot be told apart. With z = 0 the whole 30
    // degrees is expected back in y.
    EXPECT_NEAR(eulerAngles(fromEuler(90, 30, 0)).y, 30.0f, 1e-3f);
}

TEST(Quat, LookRotation) {
    struct Row { Vec3 forward, up; };
    // Besides ordinary pairs, the rows hold an up that is parallel or opposite to forward, and a
    // zero up. Those give no usable up direction, yet the result must still be a unit rotation
    // that looks along forward.
    const Row rows[] = {
        {Vec3::forward(), Vec3::up()}, {Vec3::right(), Vec3::up()},    {{1, 1, 1}, Vec3::up()},
        {{0, -1, 0.02f}, Vec3::up()},  {{3, 0, -4}, {0, 7, 0}},        {{0, 0, 1}, {1, 1, 0}},
        {Vec3::back(), Vec3::down()},  {Vec3::up(), Vec3::up()},       {{0, -5, 0}, Vec3::up()},
        {{1, 2, 3}, Vec3{}},
    };
    for (const Row& r : rows) {
        Quat q = lookRotation(r.forward, r.up);
        Vec3 f = normalized(r.forward);
        EXPECT_TRUE(isUnit(q));
        EXPECT_TRUE(vecNear(q * Vec3::forward(), f)) << r.forward.x << " " << r.forward.y << " " << r.forward.z;
        Vec3 u = upAxis(q);
        EXPECT_NEAR(dot(u, f), 0.0f, 1e-5f);
        EXPECT_NEAR(length(u), 1.0f, 1e-5f);
        Vec3 wanted = normalized(projectOnPlane(r.up, f));
        // The projected up normalises to length 1 when it is usable and to zero when up is
        // parallel to forward or missing, so 0.5 separates the two cases. In the second case any
        // perpendicular up passes.
        if (lengthSquared(wanted) > 0.5f) {
            EXPECT_TRUE(vecNear(u, wanted));  // as close as possible to the requested up
        }
    }
    EXPECT_TRUE(sameRotation(lookRotation(Vec3::forward()), Quat::identity()));
    EXPECT_TRUE(sameRotation(lookRotation(Vec3::right()), fromHeading(90)));
    EXPECT_TRUE(sameRotation(lookRotation(Vec3::back(), Vec3::up()), fromHeading(180)));
    // Without a forward direction there is nothing to look along.
    EXPECT_EQ(lookRotation(Vec3{}), Quat::identity());
}

TEST(Quat, FromToRotation) {
    struct Row { Vec3 from, to; };
    // Opposite pairs have a zero cross product and so no natural axis, and the parallel pair needs
    // no turn at all. The last row is a turn so small that careless rounding could lose it.
    const Row rows[] = {
        {Vec3::forward(), Vec3::right()}, {Vec3::up(), {1, 1, 0}},       {{1, 2, 3}, {-3, 0.5f, 2}},
        {Vec3::forward(), Vec3::back()},  {Vec3::up(), Vec3::down()},    {Vec3::right(), Vec3::left()},
        {{1, 2, 3}, {-2, -4, -6}},        {{0, 0, 2}, {0, 0, 9}},        {{1, 0, 0}, {1, 1e-4f, 0}},
    };
    for (const Row& r : rows) {
        Quat q = fromToRotation(r.from, r.to);
        EXPECT_TRUE(isUnit(q));
        // Both sides are normalised because a rotation keeps length, and rows such as (0, 0, 2) to
        // (0, 0, 9) differ in it.
        EXPECT_TRUE(vecNear(q * normalized(r.from), normalized(r.to)))
            << r.from.x << "," << r.from.y << "," << r.from.z << " -> " << r.to.x << "," << r.to.y << "," << r.to.z;
        // Reaching the target is not enough, since a rotation with extra twist does that too.
        // Equal angles rule the twist out.
        EXPECT_NEAR(angleBetween(Quat::identity(), q), angleBetween(r.from, r.to), 1e-3f);  // shortest arc
    }
    Quat flip = fromToRotation(Vec3::up(), Vec3::down());
    EXPECT_NEAR(dot(Vec3{flip.x, flip.y, flip.z}, Vec3::up()), 0.0f, 1e-6f);  // perpendicular axis
    EXPECT_EQ(fromToRotation(Vec3{}, Vec3::up()), Quat::identity());
}

TEST(Quat, AngleBetween) {
    EXPECT_NEAR(angleBetween(fromHeading(10), fromHeading(50)), 40.0f, 1e-3f);
    // From 10 to 350 the short way is 20 degrees, not 340.
    EXPECT_NEAR(angleBetween(fromHeading(10), fromHeading(350)), 20.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(Quat::identity(), angleAxis(180, Vec3::right())), 180.0f, 1e-3f);
    Quat q = angleAxis(30, Vec3{1, 1, 0});
    // Negating all four components gives the same rotation, so the angle is 0 and not 360.
    EXPECT_NEAR(angleBetween(q, Quat{-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
    // The cosine of half this angle differs from 1 by about 4e-9, which float cannot hold, so an
    // acos of the dot product would return 0.
    EXPECT_NEAR(angleBetween(Quat::identity(), angleAxis(0.01f, Vec3::up())), 0.01f, 1e-5f);
}

}  // namespace
}  // namespace hr
