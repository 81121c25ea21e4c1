/*
 * Packs each mesh into one vertex buffer and one index buffer, and keeps the result under the
 * mesh's address. get() uploads on the first request and afterwards only looks up; a weak pointer
 * in the entry tells a live mesh from a freed one without keeping it alive. sweep() drops entries
 * whose mesh is gone, so no reference from get() should be held across it.
 */
#include "engine/render/gl/GlMeshCache.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hr {
namespace {

// Interleaved for one fetch per vertex: position, normal, colour as bytes, surface coordinates.
struct PackedVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
};

// Adding 0.5 rounds to nearest, as the cast cuts off: 0.5 becomes 128, and 1.0 stays 255.
std::uint8_t toByte(float channel) { return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::vector<PackedVertex> pack(const Mesh& mesh) {
    std::vector<PackedVertex> packed(mesh.vertexCount());
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const Vec3 p = mesh.positions[i];
        const Vec3 n = mesh.normals[i];
        // White leaves the material's colour unchanged where the shader multiplies the two.
        const Color c = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        const Vec2 uv = mesh.uvs.empty() ? Vec2{} : mesh.uvs[i];
        packed[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}, {uv.x, uv.y}};
    }
    return packed;
}

} // namespace

const GpuMesh& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    // A new entry has an empty weak pointer, which counts as expired and so takes the upload path
    // too.
    GpuMesh& entry = meshes_[mesh.get()];
    // An expired source means a new mesh took the address of a freed one.
    if (entry.source.expired()) {
        // Set before the upload so a malformed mesh is logged once, not on every request.
        entry.source = mesh;
        upload(entry, *mesh);
    }
    return entry;
}

void GlMeshCache::upload(GpuMesh& into, const Mesh& mesh) {
    // The entry may still hold the count of an earlier mesh at this address.
    into.indexCount = 0;
    if (!mesh.isValid()) {
        Log::error("Mesh with {} vertices and {} indices is malformed; it is not drawn", mesh.vertexCount(), mesh.indices.size());
        return;
    }
    const Vec3 low = mesh.boundsMin();
    const Vec3 high = mesh.boundsMax();
    into.boundsCentre = (low + high) * 0.5f;
    // Half the box's diagonal reaches its corners: a 2x2x2 box gives about 1.73.
    into.boundsRadius = length(high - low) * 0.5f;

    if (!into.vertexArray) {
        into.vertexArray = GlObject::vertexArray();
        into.vertices = GlObject::buffer();
        into.indices = GlObject::buffer();
    }
    glBindVertexArray(into.vertexArray.id());
    const std::vector<PackedVertex> packed = pack(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, into.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound first and unbound before another
    // index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, into.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    // Normalized, so byte 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(PackedVertex, uv)));
    glBindVertexArray(0);
    into.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

void GlMeshCache::sweep() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
}

} // namespace hr
