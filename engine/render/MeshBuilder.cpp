/*
 * Builds indexed triangle meshes by adding vertices and then triangles that refer to them by
 * index. The shape functions return a new mesh, while appendPolygon and appendMesh grow one that
 * may already hold geometry, so they offset their indices by the vertex count found on entry.
 * Normals are set as each vertex is added or, for strips, summed from the finished triangles by
 * smoothNormals. Vertices are shared where shading should flow across an edge and repeated where
 * it should break.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

// Grows three lists in step, so they match in length afterwards only if they matched before.
// Surface coordinates are left to the caller.
std::uint32_t addVertex(Mesh& mesh, Vec3 position, Vec3 normal, Color color) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void addTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

Vec3 ringPoint(float radius, float angle, float y) { return {radius * std::cos(angle), y, radius * std::sin(angle)}; }

// Both triangles have a cross product along cross(v, u), which is why the swap test takes the axes
// in that order. The four vertices belong to this face alone, so its flat normal does not blend
// with its neighbours'.
void addBoxFace(Mesh& mesh, Vec3 half, Vec3 normal, Vec3 u, Vec3 v, Color color) {
    // Pick the in-face axes so that the triangles below wind towards the normal.
    if (dot(cross(v, u), normal) < 0) std::swap(u, v);
    const Vec3 centre = scale(normal, half);
    const Vec3 du = scale(u, half);
    const Vec3 dv = scale(v, half);
    const std::uint32_t c00 = addVertex(mesh, centre - du - dv, normal, color);
    const std::uint32_t c10 = addVertex(mesh, centre + du - dv, normal, color);
    const std::uint32_t c01 = addVertex(mesh, centre - du + dv, normal, color);
    const std::uint32_t c11 = addVertex(mesh, centre + du + dv, normal, color);
    addTriangle(mesh, c00, c01, c10);
    addTriangle(mesh, c10, c01, c11);
}

// The rim gets vertices of its own instead of reusing the side's, because the cap needs a straight
// up or down normal and a hard edge. That makes segments + 1 vertices and segments triangles.
void addCap(Mesh& mesh, float radius, float y, int segments, bool facingUp, Color color) {
    const Vec3 normal = facingUp ? Vec3::up() : Vec3::down();
    const std::uint32_t centre = addVertex(mesh, {0, y, 0}, normal, color);
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int i = 0; i < segments; ++i) {
        addVertex(mesh, ringPoint(radius, 2 * kPi * static_cast<float>(i) / static_cast<float>(segments), y), normal, color);
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t here = first + static_cast<std::uint32_t>(i);
        // The remainder closes the ring: with 8 segments, the last triangle joins rim vertex 7
        // back to 0.
        const std::uint32_t next = first + static_cast<std::uint32_t>((i + 1) % segments);
        if (facingUp) addTriangle(mesh, centre, next, here);
        else addTriangle(mesh, centre, here, next);
    }
}

} // namespace

Mesh boxMesh(Vec3 size, Color color) {
    Mesh mesh;
    const Vec3 half = size * 0.5f;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int a = 0; a < 3; ++a) {
        const Vec3 u = axes[(a + 1) % 3];
        const Vec3 v = axes[(a + 2) % 3];
        // Opposite faces share u and v but have opposite normals, so addBoxFace swaps the axes for
        // exactly one of the two.
        addBoxFace(mesh, half, axes[a], u, v, color);
        addBoxFace(mesh, half, -axes[a], u, v, color);
    }
    return mesh;
}

Mesh cylinderMesh(float bottomRadius, float topRadius, float height, int segments, Color color) {
    segments = std::max(segments, 3);
    bottomRadius = std::max(bottomRadius, 0.0f);
    topRadius = std::max(topRadius, 0.0f);
    const float bottom = -height * 0.5f;
    const float top = height * 0.5f;
    Mesh mesh;
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        // Leans up as the side narrows towards the top, so cones shade as cones.
        const Vec3 normal = normalized(Vec3{std::cos(angle) * height, bottomRadius - topRadius, std::sin(angle) * height});
        // Bottom and top vertices alternate, so segment i owns offsets 2i and 2i + 1, which the
        // index loop relies on. A cone's tip is still repeated for every segment, since each copy
        // carries the normal of its own direction.
        addVertex(mesh, ringPoint(bottomRadius, angle, bottom), normal, color);
        addVertex(mesh, ringPoint(topRadius, angle, top), normal, color);
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t b0 = first + 2 * static_cast<std::uint32_t>(i);
        const std::uint32_t b1 = first + 2 * static_cast<std::uint32_t>((i + 1) % segments);
        // A zero radius collapses one edge of the quad: its triangle there would have no area.
        if (bottomRadius > 0) addTriangle(mesh, b0, b0 + 1, b1);
        if (topRadius > 0) addTriangle(mesh, b1, b0 + 1, b1 + 1);
    }
    if (bottomRadius > 0) addCap(mesh, bottomRadius, bottom, segments, false, color);
    if (topRadius > 0) addCap(mesh, topRadius, top, segments, true, color);
    return mesh;
}

Mesh sphereMesh(float radius, int segments, int rings, Color color) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh mesh;
    const std::uint32_t north = addVertex(mesh, {0, radius, 0}, Vec3::up(), color);
    for (int ring = 1; ring < rings; ++ring) {
        // Runs from the north pole towards the south, leaving out both ends because each pole is a
        // single vertex. The sine gives the ring's radius and the cosine its height: with 4 rings,
        // ring 2 lies on the equator.
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        for (int i = 0; i < segments; ++i) {
            const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const Vec3 normal = ringPoint(std::sin(polar), angle, std::cos(polar));
            addVertex(mesh, normal * radius, normal, color);
        }
    }
    const std::uint32_t south = addVertex(mesh, {0, -radius, 0}, Vec3::down(), color);
    // Index of vertex i on a ring, after the north pole at 0. With 8 segments, at(2, 3) is 1 + 8 +
    // 3 = 12, and at(1, 8) wraps round to 1. Valid rings are 1 to rings - 1.
    const auto at = [&](int ring, int i) {
        return 1 + static_cast<std::uint32_t>((ring - 1) * segments + (i % segments));
    };
    for (int i = 0; i < segments; ++i) {
        addTriangle(mesh, north, at(1, i + 1), at(1, i));
        // With only 2 rings there is a single ring of vertices, so this loop does nothing and the
        // two pole fans meet at the equator.
        for (int ring = 1; ring + 1 < rings; ++ring) {
            // Between an upper ring and the one below it, wound like a cylinder's side.
            addTriangle(mesh, at(ring + 1, i), at(ring, i), at(ring + 1, i + 1));
            addTriangle(mesh, at(ring + 1, i + 1), at(ring, i), at(ring, i + 1));
        }
        addTriangle(mesh, south, at(rings - 1, i), at(rings - 1, i + 1));
    }
    return mesh;
}

Mesh quadStripMesh(std::span<const Vec3> left, std::span<const Vec3> right, Color color) {
    Mesh mesh;
    if (left.size() != right.size() || left.size() < 2) {
        Log::error("Quad strip needs two rails of equal length, at least 2 points each (got {} and {})",
                   left.size(), right.size());
        return mesh;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Left points take the even indices and right points the odd ones. The normals are
        // placeholders until smoothNormals runs, which needs the triangles to exist first.
        addVertex(mesh, left[i], {}, color);
        addVertex(mesh, right[i], {}, color);
    }
    // Neighbouring quads share their crossing edge, so shading is smooth along the strip: 3 points
    // a side give 6 vertices and 4 triangles.
    for (std::uint32_t i = 0; i + 1 < left.size(); ++i) {
        const std::uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        addTriangle(mesh, l0, l1, r0);
        addTriangle(mesh, r0, l1, r1);
    }
    smoothNormals(mesh);
    return mesh;
}

void appendPolygon(Mesh& into, std::initializer_list<Vec3> corners, Vec3 facing, Color color) {
    if (corners.size() < 3) return;
    // Must come before the corners are added: addVertex appends one colour per vertex, which would
    // otherwise land on earlier, uncoloured vertices.
    into.colors.resize(into.positions.size(), Color::white()); // a mesh without colours was all white
    const Vec3* p = corners.begin();
    // The first three corners alone set the plane, so they must not lie on one line.
    Vec3 normal = normalized(cross(p[1] - p[0], p[2] - p[0]));
    const bool backwards = dot(normal, facing) < 0;
    if (backwards) normal = -normal;
    const auto first = static_cast<std::uint32_t>(into.positions.size());
    for (const Vec3& corner : corners) addVertex(into, corner, normal, color);
    if (!into.uvs.empty()) into.uvs.resize(into.positions.size());
    // Fans out from the first corner, which is why the polygon must be convex. Four corners give
    // (0, 1, 2) and (0, 2, 3), or (0, 2, 1) and (0, 3, 2) when they run backwards.
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        if (backwards) addTriangle(into, first, first + i + 1, first + i);
        else addTriangle(into, first, first + i, first + i + 1);
    }
}

// Overwrites the normals without resizing the list, so it must already hold one per position. Only
// vertices shared by index are smoothed: corners that merely coincide, as in boxMesh, keep
// separate normals.
void smoothNormals(Mesh& mesh) {
    std::fill(mesh.normals.begin(), mesh.normals.end(), Vec3{});
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Left unnormalised on purpose: its length is twice the triangle's area, which gives
        // larger triangles more weight in the sum.
        const Vec3 face = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        for (std::uint32_t i : {a, b, c}) mesh.normals[i] += face;
    }
    for (Vec3& normal : mesh.normals) {
        // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise
        // and gets up instead.
        normal = lengthSquared(normal) > 0 ? normalized(normal) : Vec3::up();
    }
}

void appendMesh(Mesh& into, const Mesh& part, const Mat4& transform) {
    // Taken before anything is appended, as it is both the offset for the new indices and the
    // length to which missing optional lists are padded.
    const auto base = static_cast<std::uint32_t>(into.positions.size());
    // Normals go through the inverse transpose, so non-uniform scale keeps them perpendicular.
    const Mat4 normalTransform = transpose(inverse(transform));
    for (Vec3 p : part.positions) into.positions.push_back(transformPoint(transform, p));
    for (Vec3 n : part.normals) into.normals.push_back(normalized(transformVector(normalTransform, n)));
    // If either mesh has colours, the result needs one for every vertex. Appending 3 coloured
    // vertices to 4 uncoloured ones first pads with 4 whites, then adds the 3. If neither has
    // them, the list stays empty.
    if (!into.colors.empty() || !part.colors.empty()) {
        into.colors.resize(base, Color::white());
        if (part.colors.empty()) into.colors.resize(base + part.positions.size(), Color::white());
        else into.colors.insert(into.colors.end(), part.colors.begin(), part.colors.end());
    }
    if (!into.uvs.empty() || !part.uvs.empty()) {
        into.uvs.resize(base);
        if (part.uvs.empty()) into.uvs.resize(base + part.positions.size());
        else into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
    }
    for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
}

} // namespace hr
