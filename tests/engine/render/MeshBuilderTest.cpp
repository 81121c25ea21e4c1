/*
 * Builds meshes from simple parameters and checks vertex and triangle counts, sizes, winding and
 * normals. A shared helper takes each triangle of a convex shape and demands that it faces away
 * from the origin and agrees with its vertex normals. Further tests cover road strips made from
 * two rails, parts appended under a transform, and polygons that must face a given side. Appending
 * has to keep the arrays in step: indices are shifted by the vertices already there, and missing
 * colours are filled in.
 */
#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace hr {
namespace {

struct Shape {
    std::string name;
    Mesh mesh;
    std::size_t vertices;
    std::size_t triangles;
};

// The counts are written as sums of parts. An 8-sided cylinder has 2 * 8 side vertices plus two
// caps of 8 rim vertices and a centre, since caps need normals of their own. A radius of 0 drops
// one cap and leaves one side triangle per segment. A sphere has two poles and its inner rings: 4
// stacks give 3 rings, so 2 + 3 * 8. Too small inputs are raised to 3 segments and 2 stacks.
std::vector<Shape> convexShapes() {
    return {
        {"box", boxMesh({2, 4, 6}), 24, 12},
        {"cylinder", cylinderMesh(1, 1, 2, 8), 2 * 8 + 2 * 9, 8 * 2 + 8 * 2},
        {"cone", cylinderMesh(1, 0, 2, 8), 2 * 8 + 9, 8 + 8},
        {"upside-down cone", cylinderMesh(0, 1.5f, 1, 6), 2 * 6 + 7, 6 + 6},
        {"cylinder with too few segments", cylinderMesh(1, 1, 1, 1), 2 * 3 + 2 * 4, 3 * 2 + 3 * 2},
        {"sphere", sphereMesh(1, 8, 4), 2 + 3 * 8, 2 * 8 * 3},
        {"coarsest sphere", sphereMesh(2, 0, 0), 2 + 1 * 3, 2 * 3 * 1},
    };
}

// Every triangle must wind towards its outside (the origin lies inside each convex shape) and
// agree with its vertex normals; this is what the renderer's back-face culling relies on.
void expectOutwardFaces(const Mesh& mesh, const std::string& name) {
    // Guards the index lookups below. A failed assertion leaves only this helper, so the caller
    // goes on with its next shape.
    ASSERT_TRUE(mesh.isValid()) << name;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]];
        const Vec3 b = mesh.positions[mesh.indices[t + 1]];
        const Vec3 c = mesh.positions[mesh.indices[t + 2]];
        const Vec3 face = cross(b - a, c - a);
        // The cross product's length is twice the area. A triangle without area has no direction,
        // which would make the facing checks meaningless.
        ASSERT_GT(length(face), 1e-6f) << name << ": triangle " << t / 3 << " has no area";
        EXPECT_GT(dot(face, (a + b + c) / 3.0f), 0) << name << ": triangle " << t / 3 << " faces inwards";
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec3 normal = mesh.normals[mesh.indices[t + k]];
            EXPECT_NEAR(length(normal), 1, 1e-5f) << name;
            // Only the sign is compared, because smooth normals on a sphere or cone lean away from
            // the flat face they share.
            EXPECT_GT(dot(normal, face), 0) << name << ": vertex normal against triangle " << t / 3;
        }
    }
}

TEST(MeshBuilderTest, ClosedShapesHaveTheirCountsAndOutwardFaces) {
    for (const Shape& shape : convexShapes()) {
        EXPECT_EQ(shape.mesh.vertexCount(), shape.vertices) << shape.name;
        EXPECT_EQ(shape.mesh.triangleCount(), shape.triangles) << shape.name;
        EXPECT_EQ(shape.mesh.colors.size(), shape.vertices) << shape.name;
        expectOutwardFaces(shape.mesh, shape.name);
    }
}

TEST(MeshBuilderTest, ShapesSpanTheirGivenSize) {
    const Mesh box = boxMesh({2, 4, 6});
    // The argument is the full size and the box is centred: a size of 2 runs from -1 to 1.
    EXPECT_EQ(box.boundsMin(), (Vec3{-1, -2, -3}));
    EXPECT_EQ(box.boundsMax(), (Vec3{1, 2, 3}));
    const Mesh cone = cylinderMesh(1, 0, 3, 16);
    EXPECT_FLOAT_EQ(cone.boundsMin().y, -1.5f);
    EXPECT_FLOAT_EQ(cone.boundsMax().y, 1.5f);
    // Holds exactly only because the base ring has a vertex on the x axis.
    EXPECT_FLOAT_EQ(cone.boundsMax().x, 1);
    for (Vec3 p : sphereMesh(2.5f, 12, 6).positions) EXPECT_NEAR(length(p), 2.5f, 1e-5f);
}

TEST(MeshBuilderTest, RoadStripFacesUpWithOneQuadPerSegment) {
    // Four points on each rail make three segments, so 8 shared vertices and 3 * 2 triangles. The
    // last two segments rise 1 over 10, which keeps the upward part of the normal near 0.995.
    const std::vector<Vec3> left = {{-5, 0, 0}, {-5, 0, 10}, {-4, 1, 20}, {-2, 1, 30}};
    const std::vector<Vec3> right = {{5, 0, 0}, {5, 0, 10}, {6, 1, 20}, {8, 1, 30}};
    const Mesh road = quadStripMesh(left, right, Color::black());
    ASSERT_TRUE(road.isValid());
    EXPECT_EQ(road.vertexCount(), 8u);
    EXPECT_EQ(road.triangleCount(), 6u);
    for (std::size_t t = 0; t < road.indices.size(); t += 3) {
        const Vec3 a = road.positions[road.indices[t]];
        const Vec3 face = cross(road.positions[road.indices[t + 1]] - a, road.positions[road.indices[t + 2]] - a);
        EXPECT_GT(normalized(face).y, 0.9f) << "triangle " << t / 3;
    }
    for (Vec3 normal : road.normals) EXPECT_GT(normal.y, 0.9f);
    EXPECT_EQ(road.colors.front(), Color::black());
}

TEST(MeshBuilderTest, BadRailsGiveAnEmptyMeshAndOneError) {
    const std::vector<Vec3> three = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
    const std::vector<Vec3> two = {{1, 0, 0}, {1, 0, 1}};
    const std::vector<Vec3> one = {{1, 0, 0}};
    LogCapture log;
    // Rails of unequal length cannot be paired; in the next call a single pair of points spans no
    // segment. Each bad call logs one error, hence 2 in total.
    EXPECT_TRUE(quadStripMesh(three, two).empty());
    EXPECT_TRUE(quadStripMesh(one, one).empty());
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}

TEST(MeshBuilderTest, AppendedPartsAreMovedAndKeepTheirOwnIndices) {
    Mesh ship = boxMesh({2, 2, 2}, Color{1, 0, 0, 1});
    Mesh fin; // a sloped face: its normal leans between x and y
    fin.positions = {{0, 0, 0}, {0, 0, 1}, {1, -1, 0}};
    fin.normals.assign(3, normalized(Vec3{1, 1, 0}));
    fin.indices = {0, 1, 2};
    appendMesh(ship, fin, Mat4::translation({0, 5, 0}));
    // Positions are scaled by 4 along x but normals by the inverse, so (1, 1, 0) becomes (0.25, 1,
    // 0) before it is made unit length again. Scaling the normal like a position would tilt it the
    // wrong way.
    appendMesh(ship, fin, Mat4::scale({4, 1, 1}));
    // A stretched, turned box: normals must stay unit and perpendicular to its faces.
    appendMesh(ship, boxMesh({1, 1, 1}), Mat4::trs({10, 0, 0}, fromHeading(90), {4, 1, 1}));

    ASSERT_TRUE(ship.isValid());
    // The parts follow in call order: vertices 0 to 23 are the box, 24 to 26 the moved fin, 27 to
    // 29 the scaled fin, and the stretched box starts at 30. The index numbers used below come
    // from this layout.
    EXPECT_EQ(ship.vertexCount(), 24u + 3u + 3u + 24u);
    EXPECT_EQ(ship.triangleCount(), 12u + 1u + 1u + 12u);
    EXPECT_EQ(ship.positions[25], (Vec3{0, 5, 1}));
    EXPECT_EQ(ship.indices[36], 24u) << "the fin's indices follow the box's vertices";
    // Stretching along x flattens the slope, so the normal must turn towards y: (1, 4, 0).
    EXPECT_NEAR(dot(ship.normals[27], normalized(Vec3{1, 4, 0})), 1, 1e-6f);
    EXPECT_EQ(ship.colors[0], (Color{1, 0, 0, 1}));
    EXPECT_EQ(ship.colors[24], Color::white()) << "a part without colours comes in white";

    Mesh stretched;
    stretched.positions.assign(ship.positions.begin() + 30, ship.positions.end());
    stretched.normals.assign(ship.normals.begin() + 30, ship.normals.end());
    // Skips the 36 indices of the first box and 3 for each fin, then subtracts the 30 vertices in
    // front so that the cut-out part stands alone.
    for (std::size_t i = 36 + 6; i < ship.indices.size(); ++i) stretched.indices.push_back(ship.indices[i] - 30);
    // Moves the box back around the origin, which expectOutwardFaces needs as an inside point.
    for (Vec3& p : stretched.positions) p -= Vec3{10, 0, 0};
    expectOutwardFaces(stretched, "stretched box");
    EXPECT_NEAR(stretched.boundsMax().z, 2, 1e-5f) << "stretched along x, then turned onto z";
}

TEST(MeshBuilderTest, PolygonsFaceTheAskedSideAndKeepTheMeshWhole) {
    Mesh mesh;
    // Starts with one vertex that has surface coordinates but no colours, so appending must fill
    // up both arrays: old vertices lack a colour, new ones lack coordinates.
    mesh.positions = {{0, 0, 0}};
    mesh.normals = {Vec3::up()};
    mesh.uvs = {{1, 1}};
    const Vec3 square[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    // In this order the corners wind downwards: (1, 0, 0) x (1, 0, 1) points along -y. Asked to
    // face up, the function has to reverse them. The next call passes them already facing up and
    // must leave them so.
    appendPolygon(mesh, {square[0], square[1], square[2], square[3]}, Vec3::up(), Color{0, 1, 0, 1});
    appendPolygon(mesh, {square[3], square[2], square[1], square[0]}, Vec3::up());
    appendPolygon(mesh, {square[0], square[1], square[2]}, Vec3::down());
    ASSERT_TRUE(mesh.isValid()) << "colours and surface coordinates padded for the new corners";
    EXPECT_EQ(mesh.colors[0], Color::white()) << "the mesh had no colours: it was white";
    EXPECT_EQ(mesh.colors[1], (Color{0, 1, 0, 1}));
    EXPECT_EQ(mesh.triangleCount(), 2u + 2u + 1u);
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const Vec3 a = mesh.positions[mesh.indices[3 * t]], b = mesh.positions[mesh.indices[3 * t + 1]];
        const Vec3 c = mesh.positions[mesh.indices[3 * t + 2]];
        const float facing = cross(b - a, c - a).y;
        // The two squares come first and give triangles 0 to 3, facing up; triangle 4 is the one
        // asked to face down.
        EXPECT_EQ(facing > 0, t < 4) << "triangle " << t;
        EXPECT_GT(dot(cross(b - a, c - a), mesh.normals[mesh.indices[3 * t]]), 0) << "normals agree, triangle " << t;
    }
}

} // namespace
} // namespace hr
