// The game's interpolation rules: lerp clamping, nlerp, slerp, smoothDamp, the tilt rule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "tests/engine/math/MathTestUtil.h"

namespace hr {
namespace {

using test::isUnit;
using test::sameRotation;
using test::vecNear;

TEST(Interpolation, Vec3LerpClampsFactor) {
    const Vec3 a{1, 2, 3}, b{11, -8, 3};
    struct Row { float t; Vec3 expected; };
    const Row rows[] = {
        {-1, a}, {0, a}, {0.5f, {6, -3, 3}}, {1, b}, {3, b},
    };
    for (const Row& r : rows) EXPECT_TRUE(vecNear(lerp(a, b, r.t), r.expected)) << "t=" << r.t;
    EXPECT_TRUE(vecNear(lerpUnclamped(a, b, 2), {21, -18, 3}));
    EXPECT_TRUE(vecNear(lerpUnclamped(a, b, -1), {-9, 12, 3}));
}

TEST(Interpolation, NlerpTakesShorterPathAndNormalises) {
    Quat q60 = angleAxis(60, Vec3::up());
    Quat q60neg{-q60.x, -q60.y, -q60.z, -q60.w};  // same rotation, opposite hemisphere
    Quat mid = nlerp(Quat::identity(), q60neg, 0.5f);
    EXPECT_TRUE(isUnit(mid));
    EXPECT_TRUE(sameRotation(mid, angleAxis(30, Vec3::up())));
    EXPECT_GT(mid.w, 0.0f);  // blended with -q60neg, i.e. on q1's side
    EXPECT_NEAR(mid.y, std::sin(15.0f * kDegToRad), 1e-6f);

    // Component-wise blend (not constant angular speed): t = 0.25 of a 90 deg turn is 21.598 deg.
    Quat quarter = nlerp(Quat::identity(), angleAxis(90, Vec3::right()), 0.25f);
    EXPECT_TRUE(isUnit(quarter));
    EXPECT_NEAR(angleBetween(Quat::identity(), quarter), 21.598161f, 1e-3f);

    // t is clamped; an unnormalised endpoint comes out normalised.
    Quat big{0, 0, 3, 4};  // 0.6, 0.8 normalised
    EXPECT_TRUE(sameRotation(nlerp(Quat::identity(), big, 2), normalized(big)));
    EXPECT_TRUE(isUnit(nlerp(Quat::identity(), big, 2)));
    EXPECT_TRUE(sameRotation(nlerp(Quat::identity(), big, -1), Quat::identity()));
}

TEST(Interpolation, TiltRuleGivesRollAgainstSteering) {
    // Full right steering with tilt 0.2: nlerp(identity, {0,0,-0.2,1}, 1) is a pure roll
    // about -z of 2*atan(0.2) = 22.62 degrees, whether or not the target is normalised.
    const float expectedDeg = 2.0f * std::atan(0.2f) * kRadToDeg;
    EXPECT_NEAR(expectedDeg, 22.6198649f, 1e-4f);
    for (Quat target : {Quat{0, 0, -0.2f, 1}, normalized(Quat{0, 0, -0.2f, 1})}) {
        Quat q = nlerp(Quat::identity(), target, 1);
        EXPECT_TRUE(isUnit(q));
        EXPECT_NEAR(angleBetween(Quat::identity(), q), expectedDeg, 1e-3f);
        EXPECT_TRUE(sameRotation(q, angleAxis(expectedDeg, Vec3::back())));
        EXPECT_TRUE(vecNear(forwardAxis(q), Vec3::forward()));  // pure roll
        // Roll against the steering: the right wing dips.
        EXPECT_NEAR(rightAxis(q).y, -std::sin(expectedDeg * kDegToRad), 1e-5f);
        EXPECT_NEAR(eulerAngles(q).z, 360.0f - expectedDeg, 1e-3f);
    }
}

TEST(Interpolation, SlerpEndpointsMidpointAndClamping) {
    struct Row { Vec3 axis; float degrees; };
    const Row rows[] = {{Vec3::up(), 90}, {Vec3::right(), 170}, {{1, 2, -3}, 40}, {Vec3::forward(), 1}};
    for (const Row& r : rows) {
        Quat a = fromHeading(30);
        Quat b = angleAxis(r.degrees, r.axis) * a;
        EXPECT_TRUE(sameRotation(slerp(a, b, 0), a));
        EXPECT_TRUE(sameRotation(slerp(a, b, 1), b));
        EXPECT_TRUE(sameRotation(slerp(a, b, -2), a));
        EXPECT_TRUE(sameRotation(slerp(a, b, 5), b));
        for (float t : {0.25f, 0.5f, 0.8f}) {
            Quat expected = angleAxis(r.degrees * t, r.axis) * a;
            EXPECT_TRUE(sameRotation(slerp(a, b, t), expected)) << r.degrees << " t=" << t;
            EXPECT_TRUE(isUnit(slerp(a, b, t)));
        }
    }
    // Shorter path: b given in the opposite hemisphere.
    Quat b = angleAxis(90, Vec3::up());
    Quat bNeg{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(sameRotation(slerp(Quat::identity(), bNeg, 0.5f), angleAxis(45, Vec3::up())));
    // Nearly parallel: nlerp fallback.
    EXPECT_TRUE(sameRotation(slerp(Quat::identity(), angleAxis(0.02f, Vec3::up()), 0.5f),
                             angleAxis(0.01f, Vec3::up()), 1e-4f));
    EXPECT_TRUE(sameRotation(slerpUnclamped(Quat::identity(), b, 2), angleAxis(180, Vec3::up())));
}

TEST(Interpolation, RotateTowardsStepsAndArrives) {
    Quat from = Quat::identity(), to = fromHeading(100);
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 30), fromHeading(30)));
    EXPECT_TRUE(sameRotation(rotateTowards(from, to, 150), to));
    EXPECT_EQ(rotateTowards(to, to, 5), to);
}

// Hand-computed from the binding formula (see MathUtil.h), e.g. row 1:
// T'=1, w=2, x=0.2, k=1/(1+0.2+0.0192+0.00188)=0.81894716, d=-10, m=(0-20)*0.1=-2,
// r=(0+4)*k=3.2757886, out=10+(-12)*k=0.1726341.
// Row 3: T'=0.0001 (clamped), w=20000, x=2, k=1/6.8, d=-1, m=-2, r=40000/6.8, out=1-3/6.8.
struct DampRow { float c, g, r, T, dt, out, rOut; };
const DampRow kDampRows[] = {
    {0, 10, 0, 1, 0.1f, 0.1726341f, 3.2757886f},
    {5, 0, -1, 0.25f, 0.05f, 4.6586765f, -11.1271986f},  // w=8, x=0.4, k=0.67031317, m=1.95
    {0, 1, 0, 0, 0.0001f, 0.5588235f, 5882.3529f},
    {9.9f, 10, 50, 0.5f, 0.1f, 10, 0},  // out would be 10+4.86k: overshoot clamp -> g, r=0
};

TEST(Interpolation, SmoothDampMatchesHandTable) {
    for (const DampRow& row : kDampRows) {
        float rate = row.r;
        float out = smoothDamp(row.c, row.g, rate, row.T, row.dt);
        EXPECT_NEAR(out, row.out, 1e-5f * std::max(1.0f, std::fabs(row.out))) << row.c << "->" << row.g;
        EXPECT_NEAR(rate, row.rOut, 2e-5f * std::max(1.0f, std::fabs(row.rOut))) << row.c << "->" << row.g;

        // The vector form along any axis gives the same numbers.
        for (Vec3 axis : {Vec3::right(), Vec3::back()}) {
            Vec3 vrate = axis * row.r;
            Vec3 vout = smoothDamp(axis * row.c, axis * row.g, vrate, row.T, row.dt);
            EXPECT_TRUE(vecNear(vout, axis * row.out, 1e-5f * std::max(1.0f, std::fabs(row.out))));
            EXPECT_TRUE(vecNear(vrate, axis * row.rOut, 2e-5f * std::max(1.0f, std::fabs(row.rOut))));
        }
    }
    // Overshoot sets exactly g and zero rate.
    float rate = 50;
    EXPECT_EQ(smoothDamp(9.9f, 10.0f, rate, 0.5f, 0.1f), 10.0f);
    EXPECT_EQ(rate, 0.0f);
    Vec3 vrate{0, 0, 50};
    EXPECT_EQ(smoothDamp(Vec3{0, 0, 9.9f}, Vec3{0, 0, 10}, vrate, 0.5f, 0.1f), (Vec3{0, 0, 10}));
    EXPECT_EQ(vrate, Vec3{});
}

TEST(Interpolation, SmoothDampApproachesWithoutOvershoot) {
    struct Row { float T, dt, rate0; };
    const Row rows[] = {{0.3f, 1 / 60.0f, 0}, {1, 1 / 60.0f, 0}, {0.05f, 0.1f, 0}, {0.5f, 1 / 30.0f, 200},
                        {0.2f, 0.5f, 0},      {0, 1 / 60.0f, 0}};
    for (const Row& row : rows) {
        float c = 0, rate = row.rate0;
        const float g = 10;
        float prev = c;
        for (int i = 0; i < 2000; ++i) {
            c = smoothDamp(c, g, rate, row.T, row.dt);
            ASSERT_LE(c, g) << "overshoot at step " << i << " T=" << row.T;
            ASSERT_GE(c, prev) << "moved back at step " << i;
            prev = c;
        }
        EXPECT_NEAR(c, g, 1e-4f) << "T=" << row.T;

        Vec3 v{}, vrate = Vec3::forward() * row.rate0;
        const Vec3 vg{0, 0, 10};
        for (int i = 0; i < 2000; ++i) {
            v = smoothDamp(v, vg, vrate, row.T, row.dt);
            ASSERT_LE(v.z, vg.z);
        }
        EXPECT_TRUE(vecNear(v, vg, 1e-4f));
    }
}

}  // namespace
}  // namespace hr
