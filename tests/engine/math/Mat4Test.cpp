/*
 * Tests matrix layout, composition, inverse, view and projection. Together they pin conventions
 * that have to agree: column-major storage, column vectors to the right of the matrix, world
 * forward on +z, view space looking along -z, and depth running from -1 at the near plane to 1 at
 * the far one. Several checks push points through a matrix instead of comparing its elements.
 */
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "tests/engine/math/MathTestUtil.h"

namespace hr {
namespace {

using test::vecNear;

::testing::AssertionResult nearIdentity(const Mat4& m, float tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(m(r, c) - (r == c ? 1.0f : 0.0f)) > tol)
                return ::testing::AssertionFailure() << "element (" << r << "," << c << ") = " << m(r, c);
    return ::testing::AssertionSuccess();
}

TEST(Mat4, LayoutIsColumnMajor) {
    Mat4 t = Mat4::translation({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    // Row 0, column 3 is stored at 3 * 4 + 0 = 12; transposing moves it to row 3, column 0, which
    // is index 3.
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(Mat4{}, Mat4::identity());
    EXPECT_EQ(transpose(t).m[3], 1.0f);
}

TEST(Mat4, TrsMatchesScaleRotateTranslate) {
    // The scale differs per axis, so swapping scale and rotation would give other points and fail.
    Vec3 t{1, -2, 3}, s{2, 0.5f, 3};
    Quat q = fromEuler(20, 130, -40);
    Mat4 m = Mat4::trs(t, q, s);
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -2, 5}};
    for (Vec3 p : points) {
        EXPECT_TRUE(vecNear(transformPoint(m, p), q * scale(s, p) + t));
        EXPECT_TRUE(vecNear(transformVector(m, p), q * scale(s, p)));
    }
    // The rightmost factor acts first: scale, then rotate, then translate. transformVector above
    // leaves the translation out.
    Mat4 composed = Mat4::translation(t) * Mat4::rotation(q) * Mat4::scale(s);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed.m[i], m.m[i], 1e-5f);
}

TEST(Mat4, InverseTimesMatrixIsIdentity) {
    // The fixed seed makes the random matrix the same on each run, so a failure can be repeated.
    Random rng(7);
    Mat4 general;
    for (float& v : general.m) v = rng.range(-2.0f, 2.0f);
    const Mat4 table[] = {
        Mat4::identity(),
        Mat4::trs({1, 2, 3}, fromEuler(10, 20, 30), {1, 1, 1}),
        Mat4::trs({-50, 0.5f, 200}, fromEuler(300, 45, 170), {0.1f, 4, 2}),
        Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Mat4::lookAt({3, 4, 5}, {0, 1, 0}),
        general,
    };
    for (const Mat4& m : table) {
        EXPECT_TRUE(nearIdentity(inverse(m) * m, 1e-4f));
        EXPECT_TRUE(nearIdentity(m * inverse(m), 1e-4f));
    }
    // A zero scale on y flattens space and cannot be undone; inverse() answers with identity, so
    // callers get no error to test for.
    Mat4 singular = Mat4::scale({1, 0, 1});
    EXPECT_EQ(inverse(singular), Mat4::identity());
}

TEST(Mat4, LookAtFlipsWorldForwardToViewMinusZ) {
    Vec3 eye{0, 1, -10};
    Mat4 view = Mat4::lookAt(eye, eye + Vec3::forward());
    // Right and up keep their sign while forward changes to -z, so the view matrix also mirrors
    // handedness.
    EXPECT_TRUE(vecNear(transformPoint(view, eye + Vec3::forward() * 5), {0, 0, -5}));
    EXPECT_TRUE(vecNear(transformPoint(view, eye + Vec3::right()), {1, 0, 0}));
    EXPECT_TRUE(vecNear(transformPoint(view, eye + Vec3::up()), {0, 1, 0}));

    // A camera turned to heading 90 looks along world +x; world -z is then on its right.
    Mat4 turned = Mat4::lookAt(eye, eye + Vec3::right());
    EXPECT_TRUE(vecNear(transformPoint(turned, eye + Vec3::right() * 3), {0, 0, -3}));
    EXPECT_TRUE(vecNear(transformPoint(turned, eye + Vec3::back()), {1, 0, 0}));
    // Straight down still gives a valid view.
    Mat4 down = Mat4::lookAt(eye, eye + Vec3::down() * 2);
    // Looking along the vertical is the awkward case, as a cross product with world up is zero
    // there. Only centring and depth are checked, not which way the image is turned.
    EXPECT_TRUE(vecNear(transformPoint(down, eye + Vec3::down() * 2), {0, 0, -2}));
}

TEST(Mat4, PerspectiveMapsNearAndFarToGlDepth) {
    const float n = 0.5f, f = 100.0f;
    Mat4 p = Mat4::perspective(90, 2.0f, n, f);
    // transformPoint includes the divide by w. At z = -0.5 the clip depth is about 0.505 - 1.005 =
    // -0.5 and w is 0.5, which gives -1.
    EXPECT_NEAR(transformPoint(p, {0, 0, -n}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(transformPoint(p, {0, 0, -f}).z, 1.0f, 1e-4f);
    // fov 90: the top edge at distance d is at y = d; aspect 2: the right edge at x = 2d.
    EXPECT_NEAR(transformPoint(p, {0, 4, -4}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(transformPoint(p, {8, 0, -4}).x, 1.0f, 1e-5f);

    // Renderer chain: a world point right of and ahead of the camera lands at NDC x > 0.
    Vec3 eye{5, 2, 5};
    Mat4 viewProj = p * Mat4::lookAt(eye, eye + Vec3::forward());
    // The point is 1 to the right at depth 10, so with aspect 2 its x is 1 / (2 * 10) = 0.05.
    Vec3 ndc = transformPoint(viewProj, eye + Vec3{1, 0, 10});
    EXPECT_GT(ndc.x, 0.0f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
    EXPECT_TRUE(ndc.z > -1.0f && ndc.z < 1.0f);
}

}  // namespace
}  // namespace hr
