/*
 * Checks Vec2 arithmetic, partly at compile time and partly on the 3-4-5 triangle, whose length is
 * a whole number.
 */
#include "engine/math/Vec2.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

static_assert(Vec2{1, 2} + Vec2{3, 4} == Vec2{4, 6});
static_assert(-Vec2{1, -2} == Vec2{-1, 2});
static_assert(dot(Vec2{1, 2}, Vec2{3, 4}) == 11);

TEST(Vec2, OperatorsAndLength) {
    Vec2 a{3, 4};
    EXPECT_EQ(a - (Vec2{1, 1}), (Vec2{2, 3}));
    EXPECT_EQ(a * 2, (Vec2{6, 8}));
    EXPECT_EQ(2 * a, (Vec2{6, 8}));
    EXPECT_EQ(a / 2, (Vec2{1.5f, 2}));
    Vec2 b = a;
    // Worked through: (3, 4) becomes (4, 5), then (4, 3), then (12, 9).
    b += {1, 1};
    b -= {0, 2};
    b *= 3;
    EXPECT_EQ(b, (Vec2{12, 9}));
    EXPECT_NE(a, b);
    EXPECT_FLOAT_EQ(length(a), 5.0f);
    EXPECT_FLOAT_EQ(normalized(a).x, 0.6f);
    EXPECT_FLOAT_EQ(normalized(a).y, 0.8f);
    // A zero vector stays zero instead of dividing by its length.
    EXPECT_EQ(normalized(Vec2{}), Vec2{});
}

}  // namespace
}  // namespace hr
