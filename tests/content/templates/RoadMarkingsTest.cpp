/*
 * Builds the painted markings for made-up tracks and checks where their vertices lie. The mesh is
 * one list of vertices, so the tests pick out chevrons by colour and the finish band by position
 * relative to the line. A track with tight ends must get chevrons on the outer wall of its bends,
 * and a wide ring must get none.
 */
#include "content/templates/RoadMarkings.h"
#include "content/templates/TrackGeometry.h"
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

constexpr float kWidth = 20;

// Full red, limited green and little blue: pure white fails on green and blue. A chevron colour
// changed beyond these limits would be tested as flat road paint instead.
bool isChevron(Color c) { return c.r > 0.95f && c.g < 0.8f && c.b < 0.3f; }

// Two straights along z joined by half circles of `radius` around (0, ±straight/2), driven
// up the +x side: both ends bend left, so their outsides are on the right.
TrackLayout stadium(float radius, float straight) {
    TrackLayout layout;
    const auto add = [&](float x, float z) { layout.points.push_back({{x, 0, z}, kWidth, 0, false}); };
    // Stops short of the end, because the half circle starts exactly there at angle 0. With a
    // straight of 300 this adds 12 points, from z = -150 to 125.
    for (float z = -straight / 2; z < straight / 2; z += 25) add(radius, z);
    for (int i = 0; i < 8; ++i) {
        const float angle = kPi * static_cast<float>(i) / 8;
        add(radius * std::cos(angle), straight / 2 + radius * std::sin(angle));
    }
    for (float z = straight / 2; z > -straight / 2; z -= 25) add(-radius, z);
    // Runs from 180 towards 360 degrees in steps of 22.5 and leaves out 360, which is the first
    // point of the layout.
    for (int i = 0; i < 8; ++i) {
        const float angle = kPi + kPi * static_cast<float>(i) / 8;
        add(radius * std::cos(angle), -straight / 2 + radius * std::sin(angle));
    }
    return layout;
}

TEST(RoadMarkingsTest, PaintLiesOnTheRoadAndChevronsLineTheOutsideOfHairpinsOnly) {
    const float radius = 40, straight = 300;
    const TrackGeometry track(stadium(radius, straight));
    ASSERT_TRUE(track.valid());
    const Mesh marks = roadMarkingsMesh(track, 60, 20);
    ASSERT_TRUE(marks.isValid());
    int chevrons = 0;
    for (std::size_t i = 0; i < marks.positions.size(); ++i) {
        const Vec3 p = marks.positions[i];
        if (!isChevron(marks.colors[i])) {
            EXPECT_NEAR(p.y, 0.05f, 0.02f) << "paint sits just above the road";
            continue;
        }
        ++chevrons;
        // Picks the centre of the half circle on the vertex's side, so the distance can be
        // compared with the outer wall at 40 + 10 = 50.
        const float end = p.z > 0 ? straight / 2 : -straight / 2;
        const float fromCentre = std::hypot(p.x, p.z - end);
        EXPECT_GT(std::abs(p.z), straight / 2 - 20) << "only where the road bends";
        EXPECT_NEAR(fromCentre, radius + kWidth / 2, 2) << "on the outer wall";
        EXPECT_GT(p.y, 0.2f);
    }
    // Without this the test would pass on a mesh that has no chevrons.
    EXPECT_GT(chevrons, 0);

    const TrackGeometry wide([] {
        TrackLayout ring;
        for (int i = 0; i < 24; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / 24;
            ring.points.push_back({{300 * std::sin(angle), 0, 300 * std::cos(angle)}, kWidth, 0, false});
        }
        return ring;
    }());
    const Mesh gentle = roadMarkingsMesh(wide, 60, 20);
    for (const Color& c : gentle.colors) ASSERT_FALSE(isChevron(c)) << "a 300 m bend is no hairpin";
}

TEST(RoadMarkingsTest, FinishBandSpansTheRoadBeforeTheLine) {
    const TrackGeometry track(stadium(40, 300));
    const float finish = 50;
    const TrackFrame line = track.frameAt(finish);
    const Mesh marks = roadMarkingsMesh(track, 120, finish);
    // Both start at the centre, so if no vertex falls inside the window they stay 0 and the width
    // checks fail.
    float leftmost = 0, rightmost = 0;
    for (const Vec3& p : marks.positions) {
        // Measured in the frame of the finish line: a negative value along it lies before the
        // line, and the road's edges are 10 to either side.
        const Vec3 offset = p - line.centre;
        const float along = dot(offset, line.forward);
        const float across = dot(offset, line.right);
        if (along > 0.1f || along < -3.3f || std::abs(across) > kWidth) continue; // the band's two rows of squares
        leftmost = std::min(leftmost, across);
        rightmost = std::max(rightmost, across);
    }
    EXPECT_NEAR(leftmost, -kWidth / 2, 0.1f);
    EXPECT_NEAR(rightmost, kWidth / 2, 0.1f);
}

} // namespace
} // namespace hr
