#pragma once
#include "engine/physics/Collider.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hr {

/// A triangle mesh for static geometry (roads, walls), solid from both sides; on a body it meets only convex shapes.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    /// Three indices per triangle into `vertices`, in the node's local space. Bad input leaves the mesh empty.
    void setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

private:
    struct BulletMesh;

    void buildShape(Vec3 scale, detail::ColliderShape& out) const override;

    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    std::unique_ptr<BulletMesh> mesh_; // built once per mesh, shared by every scale
};

} // namespace hr
