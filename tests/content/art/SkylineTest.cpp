/*
 * Builds the skyline of each style around a radius of 500 and checks every vertex for distance and
 * height, then that the ring has no large gap and that the seed alone changes the shape.
 */
#include "content/art/Skyline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hr {
namespace {

// Distance from the vertical axis; height plays no part.
float across(Vec3 p) { return std::hypot(p.x, p.z); }

TEST(SkylineTest, EveryStyleRingsTheMiddleOnTheGroundAndRepeatsFromItsSeed) {
    constexpr float kRadius = 500;
    for (const SkylineStyle style : {SkylineStyle::City, SkylineStyle::Spires, SkylineStyle::Ridges}) {
        const SkylineLook look{style};
        const SkylineMeshes sky = skylineMeshes(look, kRadius, 3);
        ASSERT_TRUE(sky.solid.isValid());
        ASSERT_TRUE(sky.lights.isValid());
        ASSERT_FALSE(sky.solid.empty());
        ASSERT_FALSE(sky.lights.empty());
        for (const Vec3& p : sky.solid.positions) {
            ASSERT_GE(across(p), kRadius - 15) << "nothing stands inside the ring";
            ASSERT_LE(across(p), kRadius + 300);
            ASSERT_GE(p.y, -0.01f) << "stands on the ground";
        }
        for (const Vec3& p : sky.lights.positions) ASSERT_GE(across(p), kRadius - 100);
        // All the way round: every eighth of the ring has something standing in it.
        bool sectors[8] = {};
        for (const Vec3& p : sky.solid.positions) {
            const float angle = std::atan2(p.x, p.z) + 3.14159265f;
            // The shift by pi turns the angle into 0 to 2 pi: a point straight along z gives pi
            // and so sector 4. A full turn would give 8, which the remainder brings back to 0.
            sectors[static_cast<int>(angle / (2 * 3.14159265f) * 8) % 8] = true;
        }
        for (bool filled : sectors) EXPECT_TRUE(filled);

        EXPECT_EQ(skylineMeshes(look, kRadius, 3).solid.positions, sky.solid.positions);
        EXPECT_NE(skylineMeshes(look, kRadius, 4).solid.positions, sky.solid.positions);
    }
}

} // namespace
} // namespace hr
