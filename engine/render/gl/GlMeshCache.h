#pragma once
#include "engine/math/Vec3.h"
#include "engine/render/gl/GlObjects.h"

#include <memory>
#include <unordered_map>

namespace hr {

class Mesh;

/// A mesh on the GPU, with the bounding sphere that culling tests.
struct GpuMesh {
    GlObject vertexArray;
    GlObject vertices;
    GlObject indices;
    GLsizei indexCount = 0;
    Vec3 boundsCentre;
    float boundsRadius = 0;
    std::weak_ptr<const Mesh> source;
};

/// Uploads each shared mesh once, the first time it is drawn, and frees it some frames after its
/// last owner let go. Meshes are immutable once shared: replace the pointer to change a shape.
class GlMeshCache {
public:
    /// The uploaded mesh; an invalid mesh gives one with no indices (and one log line).
    const GpuMesh& get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees the meshes nobody holds any more; cheap enough to call once a second.
    void sweep();

private:
    void upload(GpuMesh& into, const Mesh& mesh);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

} // namespace hr
