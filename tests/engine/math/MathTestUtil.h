/*
 * Shared checks for the math tests that compare vectors and rotations within a tolerance. They
 * return an AssertionResult, so EXPECT_TRUE prints the values involved when a check fails.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace hr::test {

// The tolerance bounds the straight-line distance, not each component. A NaN distance fails, since
// its comparison with tol is false.
inline ::testing::AssertionResult vecNear(Vec3 actual, Vec3 expected, float tol = 1e-5f) {
    if (distance(actual, expected) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs expected ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

/// Same rotation (q and -q are equal), within tolDeg degrees.
inline ::testing::AssertionResult sameRotation(Quat actual, Quat expected, float tolDeg = 1e-3f) {
    float angle = angleBetween(actual, expected);
    if (angle <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
           << ") differs from (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
           << expected.w << ") by " << angle << " deg";
}

inline ::testing::AssertionResult isUnit(Quat q, float tol = 1e-5f) {
    // The square root makes tol apply to the length itself; the squared length would be off by
    // about twice as much.
    float n = std::sqrt(dot(q, q));
    if (std::fabs(n - 1.0f) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "norm " << n;
}

}  // namespace hr::test
