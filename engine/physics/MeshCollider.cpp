/*
 * Checks a triangle list, keeps it in the collider and builds Bullet's triangle tree and a ray
 * grid from the stored arrays. setMesh does this heavy work once per mesh; buildShape then lends
 * out the finished shape or wraps it for a scale. Bullet keeps raw pointers into both vectors, so
 * their contents may change only through setMesh, and the world has to let go of a shape before
 * its arrays are freed.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/impl/BulletMath.h"
#include "engine/physics/impl/ColliderShape.h"
#include "engine/physics/impl/MeshRayGrid.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace hr {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "Bullet reads the vertices as packed floats");

/// Bullet's view of the vertex and index arrays, the tree of triangle bounds built over them, and
/// the grid that answers the short rays ships cast at it every step.
struct MeshCollider::BulletMesh {
    btTriangleIndexVertexArray triangles;
    // Points into `triangles`, so it is declared after it and destroyed before it.
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    detail::MeshRayGrid rayGrid;
};

namespace {

// Empty lists pass all three checks, so clearing a mesh logs nothing. The index check matters
// because the ray grid reads vertices by index without a bounds test: with 4 vertices, index 3
// passes and index 4 is refused.
bool meshIsUsable(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices) {
    if (indices.size() % 3 != 0) {
        Log::error("Mesh collider: {} indices do not make whole triangles; the mesh is left empty", indices.size());
        return false;
    }
    const bool inRange = std::all_of(indices.begin(), indices.end(),
                                     [&](std::uint32_t index) { return index < vertices.size(); });
    if (!inRange) {
        Log::error("Mesh collider: an index points past the {} vertices; the mesh is left empty", vertices.size());
        return false;
    }
    const bool finite = std::all_of(vertices.begin(), vertices.end(), [](Vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    });
    if (!finite) Log::error("Mesh collider: a vertex is not a finite number; the mesh is left empty");
    return finite;
}

} // namespace

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
    // The world must drop the shape while the arrays it points into still exist.
    leaveWorld();
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    if (!meshIsUsable(vertices, indices)) {
        vertices.clear();
        indices.clear();
    }
    // The old arrays and shape stay alive until the world has let go of them.
    std::vector<Vec3> oldVertices = std::exchange(vertices_, std::move(vertices));
    std::vector<std::uint32_t> oldIndices = std::exchange(indices_, std::move(indices));
    std::unique_ptr<BulletMesh> oldMesh = std::move(mesh_);
    // Without indices mesh_ stays null, which buildShape takes as having no shape.
    if (!indices_.empty()) {
        mesh_ = std::make_unique<BulletMesh>();
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(indices_.size() / 3);
        // Taken from the members, after the exchange above: the parameters have been moved from by
        // now.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
        part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
        part.m_numVertices = static_cast<int>(vertices_.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
        part.m_vertexStride = sizeof(Vec3);
        mesh_->triangles.addIndexedMesh(part, PHY_INTEGER);
        // The tree keeps the address of `triangles`, which holds because BulletMesh sits on the
        // heap and is never moved itself. The flag asks for quantized, smaller bounds.
        mesh_->shape = std::make_unique<btBvhTriangleMeshShape>(&mesh_->triangles, true);
        mesh_->rayGrid.build(mesh_->triangles);
    }
    geometryChanged();
}

// At scale 1 the collider lends its own shape, and `out` owns nothing. Any other scale gets a
// wrapper that refers to the same tree, so nothing is rebuilt; the ray grid is not passed along,
// since its corners are unscaled.
void MeshCollider::buildShape(Vec3 scale, detail::ColliderShape& out) const {
    if (!mesh_) return;
    if (scale == Vec3::one()) {
        out.shape = mesh_->shape.get();
        out.rayGrid = &mesh_->rayGrid;
    } else {
        out.own(std::make_unique<btScaledBvhTriangleMeshShape>(mesh_->shape.get(), detail::toBullet(scale)));
    }
}

} // namespace hr
