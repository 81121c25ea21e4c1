// The ray grid stands in for Bullet's tree walk, so its answers are checked against that walk bit for bit.
#include "engine/physics/impl/MeshRayGrid.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace hr::test {
namespace {

using detail::MeshRayGrid;

/// A Bullet triangle mesh as the engine's mesh collider builds one, with the grid over it, placed with
/// a turn and an offset so rays are moved into the mesh's frame first.
struct TestMesh {
    TestMesh(std::vector<float> corners, std::vector<int> triangles)
        : vertices(std::move(corners)), indices(std::move(triangles)) {
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(vertices.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
        part.m_vertexStride = 3 * sizeof(float);
        mesh.addIndexedMesh(part, PHY_INTEGER);
        shape = std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
        object.setCollisionShape(shape.get());
        object.setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(5, -2, 30)));
        grid.build(mesh);
    }

    std::vector<float> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray mesh;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    btCollisionObject object;
    MeshRayGrid grid;
};

// A hilly ribbon that winds across the plane, so most of its triangles lie diagonally in the grid.
std::unique_ptr<TestMesh> windingRoad() {
    constexpr int kSteps = 120;
    std::vector<float> vertices;
    std::vector<int> indices;
    for (int i = 0; i <= kSteps; ++i) {
        const float s = static_cast<float>(i) * 2.0f;
        const float heading = 0.02f * s;
        const float x = 40 * std::sin(heading), z = 1.5f * s, y = 3 * std::sin(0.05f * s);
        const float rightX = 10 * std::cos(heading), rightZ = -3 * std::sin(heading);
        vertices.insert(vertices.end(), {x - rightX, y, z - rightZ, x + rightX, y + 0.5f, z + rightZ});
    }
    for (int i = 0; i < kSteps; ++i) {
        const int a = 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    return std::make_unique<TestMesh>(std::move(vertices), std::move(indices));
}

// A flat square of two triangles: a ray down its diagonal hits both at the same distance.
std::unique_ptr<TestMesh> flatSquare() {
    return std::make_unique<TestMesh>(std::vector<float>{0, 0, 0, 10, 0, 0, 0, 0, 10, 10, 0, 10},
                                      std::vector<int>{0, 1, 2, 1, 3, 2});
}

btCollisionWorld::ClosestRayResultCallback bulletWalk(TestMesh& road, const btVector3& from, const btVector3& to) {
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btTransform start = btTransform::getIdentity(), end = btTransform::getIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    btCollisionWorld::rayTestSingle(start, end, &road.object, road.shape.get(), road.object.getWorldTransform(), result);
    return result;
}

/// Bullet's own triangle test on every triangle, nearest first, in the mesh's frame: the reference for
/// rays along a triangle's edge, where the tree walk's node bounds may cut a grazing hit off first.
struct NearestTriangle : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    btScalar reportHit(const btVector3&, btScalar fraction, int, int) override {
        hit = true;
        return fraction;
    }
    bool hit = false;
};

NearestTriangle everyTriangle(TestMesh& mesh, const btVector3& from, const btVector3& to) {
    const btTransform toMesh = mesh.object.getWorldTransform().inverse();
    NearestTriangle nearest(toMesh * from, toMesh * to);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        btVector3 corners[3];
        for (int j = 0; j < 3; ++j) {
            const auto at = static_cast<std::size_t>(mesh.indices[t + j]) * 3;
            corners[j] = btVector3(mesh.vertices[at], mesh.vertices[at + 1], mesh.vertices[at + 2]);
        }
        nearest.processTriangle(corners, 0, static_cast<int>(t / 3));
    }
    return nearest;
}

bool sameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0; }

TEST(MeshRayGrid, AnswersEveryShortRayExactlyAsBulletsWalk) {
    const auto roadMesh = windingRoad();
    TestMesh& road = *roadMesh;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-55, 55), along(-5, 245), tilt(-0.3f, 0.3f);
    int decided = 0, hits = 0;
    constexpr int kRays = 4000;
    for (int i = 0; i < kRays; ++i) {
        // Over the ribbon's own area and a little beyond it, from above.
        const btVector3 from = road.object.getWorldTransform() * btVector3(across(random), 8, along(random));
        const btVector3 to = from + btVector3(tilt(random), -16, tilt(random));
        const auto expected = bulletWalk(road, from, to);
        btCollisionWorld::ClosestRayResultCallback actual(from, to);
        if (!road.grid.raycast(road.object, from, to, actual)) continue; // left to Bullet's walk
        ++decided;
        ASSERT_EQ(actual.hasHit(), expected.hasHit()) << "ray " << i;
        if (!expected.hasHit()) continue;
        ++hits;
        EXPECT_EQ(actual.m_closestHitFraction, expected.m_closestHitFraction) << "ray " << i;
        EXPECT_TRUE(sameBits(actual.m_hitNormalWorld, expected.m_hitNormalWorld)) << "ray " << i;
        EXPECT_TRUE(sameBits(actual.m_hitPointWorld, expected.m_hitPointWorld)) << "ray " << i;
        EXPECT_EQ(actual.m_collisionObject, &road.object);
    }
    // Nearly every ray is the grid's to answer, and many of them land on the road.
    EXPECT_GT(decided, kRays * 95 / 100);
    EXPECT_GT(hits, kRays / 10);
}

// Bullet still counts a point just outside a triangle as a hit, by a share of the triangle's size: rays
// straight down beside every edge and corner, at distances around that tolerance, must get Bullet's answer.
TEST(MeshRayGrid, RaysGrazingEdgesAndCornersGetBulletsAnswer) {
    struct Case {
        const char* mesh;
        std::unique_ptr<TestMesh> (*make)();
        std::vector<float> outside; // metres beyond the edge, in the triangle's plane
    };
    const Case cases[] = {
        {"winding road", windingRoad, {-1e-3f, 0, 1e-5f, 1e-4f, 3e-4f, 1e-3f, 0.01f}},
        // 1 km triangles: Bullet's tolerance reaches some 0.1 m, beyond the grid's filing margin.
        {"1 km square", [] {
             return std::make_unique<TestMesh>(std::vector<float>{0, 0, 0, 1000, 0, 0, 0, 0, 1000, 1000, 0, 1000},
                                               std::vector<int>{0, 1, 2, 1, 3, 2});
         },
         {0.03f, 0.06f, 0.09f, 0.11f, 0.14f}},
    };
    for (const Case& test : cases) {
        const auto mesh = test.make();
        const btTransform& place = mesh->object.getWorldTransform();
        int hits = 0;
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            btVector3 corners[3];
            for (int j = 0; j < 3; ++j) {
                const auto at = static_cast<std::size_t>(mesh->indices[t + j]) * 3;
                corners[j] = btVector3(mesh->vertices[at], mesh->vertices[at + 1], mesh->vertices[at + 2]);
            }
            for (int j = 0; j < 3; ++j) {
                const btVector3 edge = corners[(j + 1) % 3] - corners[j];
                const btVector3 normal = edge.cross(corners[(j + 2) % 3] - corners[j]).cross(edge).normalized();
                const btVector3 away = -normal; // out of the triangle, in its plane
                for (const btVector3& onEdge : {corners[j], corners[j] + edge * 0.5f}) {
                    for (const float outside : test.outside) {
                        const btVector3 point = onEdge + away * outside;
                        const btVector3 from = place * (point + btVector3(0, 2, 0)), to = place * (point - btVector3(0, 2, 0));
                        const NearestTriangle expected = everyTriangle(*mesh, from, to);
                        btCollisionWorld::ClosestRayResultCallback actual(from, to);
                        if (!mesh->grid.raycast(mesh->object, from, to, actual)) continue; // a tie, left to Bullet
                        ASSERT_EQ(actual.hasHit(), expected.hit)
                            << test.mesh << ", triangle " << t / 3 << ", edge " << j << ", " << outside << " m outside";
                        if (!expected.hit) continue;
                        ++hits;
                        EXPECT_EQ(actual.m_closestHitFraction, expected.m_hitFraction);
                    }
                }
            }
        }
        EXPECT_GT(hits, 0) << test.mesh;
    }
}

TEST(MeshRayGrid, LeavesTiesAndLongRaysToBullet) {
    const auto squareMesh = flatSquare();
    TestMesh& square = *squareMesh;
    const btTransform& place = square.object.getWorldTransform();
    btCollisionWorld::ClosestRayResultCallback result(btVector3(0, 0, 0), btVector3(0, 0, 0));
    // Straight down onto the shared diagonal: both triangles are hit at the same distance.
    const btVector3 onDiagonal = place * btVector3(5, 0, 5);
    EXPECT_FALSE(square.grid.raycast(square.object, onDiagonal + btVector3(0, 4, 0), onDiagonal - btVector3(0, 4, 0), result));
    EXPECT_FALSE(result.hasHit()) << "a declined ray reports nothing";
    // Beside the diagonal one triangle wins, as in Bullet's walk.
    const btVector3 inside = place * btVector3(2, 0, 5);
    EXPECT_TRUE(square.grid.raycast(square.object, inside + btVector3(0, 4, 0), inside - btVector3(0, 4, 0), result));
    EXPECT_TRUE(result.hasHit());

    const auto roadMesh = windingRoad();
    btCollisionWorld::ClosestRayResultCallback across(btVector3(0, 0, 0), btVector3(0, 0, 0));
    EXPECT_FALSE(roadMesh->grid.raycast(roadMesh->object, btVector3(-60, 1, 10), btVector3(80, 1, 230), across));
}

// A box holding a point of a triangle must be seen as near the mesh, however the triangle lies in the
// grid; a box well clear of every triangle must be told apart, or the grid saves nothing.
TEST(MeshRayGrid, SeesEveryBoxATriangleReachesIntoAndClearsTheRest) {
    const auto roadMesh = windingRoad();
    const TestMesh& road = *roadMesh;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(road.indices.size() / 3) - 1);
    std::uniform_real_distribution<float> share(0, 1), size(0.05f, 2.0f);
    auto corner = [&](int index) {
        const auto at = static_cast<std::size_t>(road.indices[static_cast<std::size_t>(index)]) * 3;
        return btVector3(road.vertices[at], road.vertices[at + 1], road.vertices[at + 2]);
    };
    int cleared = 0;
    for (int i = 0; i < 2000; ++i) {
        const int triangle = pick(random);
        float u = share(random), v = share(random);
        if (u + v > 1) u = 1 - u, v = 1 - v;
        const btVector3 a = corner(3 * triangle), b = corner(3 * triangle + 1), c = corner(3 * triangle + 2);
        const btVector3 point = a + (b - a) * u + (c - a) * v;
        const btVector3 half(size(random), size(random), size(random));
        // The box off centre around the point, so its corners fall in other cells than the point's.
        const btVector3 centre = point + half * btVector3(share(random) - 0.5f, share(random) - 0.5f, share(random) - 0.5f);
        EXPECT_TRUE(road.grid.mayMeetBox(centre - half, centre + half)) << "box " << i << " on triangle " << triangle;
        // The same box lifted clear of the ribbon, whose highest point is 3.5 m up.
        const btVector3 lift(0, 10, 0);
        if (!road.grid.mayMeetBox(centre - half + lift, centre + half + lift)) ++cleared;
    }
    EXPECT_EQ(cleared, 2000);
    EXPECT_TRUE(road.grid.mayMeetBox(btVector3(-60, -5, -10), btVector3(60, 5, 250))) << "a box over the whole mesh";
}

TEST(MeshRayGrid, AnEmptyMeshIsLeftToBullet) {
    btTriangleIndexVertexArray empty;
    MeshRayGrid grid;
    grid.build(empty);
    btCollisionObject object;
    btCollisionWorld::ClosestRayResultCallback result(btVector3(0, 1, 0), btVector3(0, -1, 0));
    EXPECT_FALSE(grid.raycast(object, btVector3(0, 1, 0), btVector3(0, -1, 0), result));
    EXPECT_TRUE(grid.mayMeetBox(btVector3(-1, -1, -1), btVector3(1, 1, 1)));
}

} // namespace
} // namespace hr::test
