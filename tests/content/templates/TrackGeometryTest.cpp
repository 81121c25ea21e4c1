/*
 * Checks the geometry derived from a layout of control points: frames along the road, road and
 * wall meshes, and route points. Nearly all expectations come from circles, where length, edge
 * radius and wall direction can be worked out by hand. The remaining tests vary one thing, such as
 * bank, a gap or too few points.
 */
#include "content/templates/TrackGeometry.h"
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hr {
namespace {

// Starts on +z and turns towards +x, which is clockwise seen from above. The start is not repeated
// at the end, since the track closes itself.
TrackLayout ring(float radius, int points, float width = 20, float bank = 0) {
    TrackLayout layout;
    for (int i = 0; i < points; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(points);
        layout.points.push_back({{radius * std::sin(angle), 0, radius * std::cos(angle)}, width, bank, false});
    }
    return layout;
}

TEST(TrackGeometryTest, RingRoadSpansItsWidthBetweenWallsFacingIn) {
    const TrackGeometry track(ring(200, 32));
    ASSERT_TRUE(track.valid());
    EXPECT_NEAR(track.length(), 2 * kPi * 200, 5);
    EXPECT_NEAR(track.tightestRadius(), 200, 10);
    const Mesh road = track.roadMesh();
    // Six indices are two triangles for each frame. As many quads as frames means the last frame
    // is joined back to the first.
    EXPECT_EQ(road.indices.size(), track.frames().size() * 6);
    for (const Vec3& normal : road.normals) EXPECT_NEAR(normal.y, 1, 1e-4);
    for (const Vec3& vertex : road.positions) {
        const float r = std::hypot(vertex.x, vertex.z);
        // A width of 20 on a radius of 200 puts the edges at 190 and 210, and no vertex may lie
        // between them.
        EXPECT_TRUE(std::fabs(r - 190) < 0.5f || std::fabs(r - 210) < 0.5f) << r;
    }
    // Driving clockwise seen from above, the left wall is the outer one and looks inwards.
    const Mesh left = track.wallMesh(TrackSide::Left);
    for (std::size_t i = 0; i < left.positions.size(); ++i) {
        const Vec3 outward = normalized(Vec3{left.positions[i].x, 0, left.positions[i].z});
        EXPECT_LT(dot(left.normals[i], outward), -0.99f);
        EXPECT_NEAR(std::hypot(left.positions[i].x, left.positions[i].z), 210, 0.5f);
    }
}

TEST(TrackGeometryTest, BankTiltsTheRoadAndGapsLeaveNoRoad) {
    // Twelve points, each banked by 10 degrees, so the frame at distance 0 has the full bank.
    TrackLayout layout = ring(200, 12, 20, 10);
    layout.points[3].gapAfter = true;
    const TrackGeometry track(layout);
    const TrackFrame frame = track.frameAt(0);
    EXPECT_NEAR(angleBetween(frame.up, Vec3::up()), 10, 0.1f);
    EXPECT_LT(frame.right.y, 0) << "positive bank lowers the right edge";
    // The bank must roll the road about its direction of travel and not pitch it.
    EXPECT_NEAR(dot(frame.up, frame.forward), 0, 1e-4);
    const std::size_t gapFrames = static_cast<std::size_t>(
        std::count_if(track.frames().begin(), track.frames().end(), [](const TrackFrame& f) { return !f.road; }));
    // With no gap frames the index count below would match trivially, so the gap has to be proved
    // first.
    EXPECT_GT(gapFrames, 0u);
    EXPECT_EQ(track.roadMesh().indices.size(), (track.frames().size() - gapFrames) * 6);
}

// Front faces follow the mesh rule: cross(b - a, c - a) points out of the face, along its normals.
void expectFrontFacesAlongNormals(const Mesh& mesh) {
    // Takes three indices at a time and compares with the normal of the first corner. A triangle
    // without area has a zero cross product and fails as well.
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]];
        const Vec3 c = mesh.positions[mesh.indices[i + 2]];
        EXPECT_GT(dot(cross(b - a, c - a), mesh.normals[mesh.indices[i]]), 0) << "triangle " << i / 3;
    }
}

TEST(TrackGeometryTest, FacesPointWhereTheirNormalsDo) {
    const TrackGeometry track(ring(120, 8, 20, 5));
    expectFrontFacesAlongNormals(track.roadMesh());
    expectFrontFacesAlongNormals(track.wallMesh(TrackSide::Left));
    expectFrontFacesAlongNormals(track.wallMesh(TrackSide::Right));
    EXPECT_TRUE(track.roadMesh().isValid());
}

TEST(TrackGeometryTest, TooFewPointsGiveNoTrack) {
    TrackLayout layout = ring(100, 2);
    const TrackGeometry track(layout);
    EXPECT_FALSE(track.valid());
    EXPECT_TRUE(track.frames().empty());
    // Asking an invalid track for its mesh is allowed and gives an empty one.
    EXPECT_TRUE(track.roadMesh().positions.empty());
}

TEST(TrackGeometryTest, RoutePointsFollowTheCentreLine) {
    const TrackGeometry track(ring(150, 10));
    const std::vector<Vec3> points = track.routePoints(20, 0);
    // The ring is about 942 long, so a spacing of 20 gives about 47 points.
    EXPECT_NEAR(static_cast<float>(points.size()), track.length() / 20, 1);
    // The spline bows in a little between ten control points.
    for (const Vec3& p : points) EXPECT_NEAR(std::hypot(p.x, p.z), 150, 1.5f);
}

} // namespace
} // namespace hr
