#pragma once
#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"

#include <initializer_list>
#include <span>

namespace hr {

// Small procedural meshes for ships, track pieces and decor; all are centred on the origin
// unless said otherwise and follow the winding rule of Mesh.

/// A box of the given full size with flat faces (4 vertices per face).
Mesh boxMesh(Vec3 size, Color color = Color::white());

/// A capped cylinder or cone along y, from -height/2 to +height/2; a radius of 0 makes a point
/// (a cone) and needs no cap. Fewer than 3 segments are raised to 3.
Mesh cylinderMesh(float bottomRadius, float topRadius, float height, int segments, Color color = Color::white());

/// A smooth sphere of rings × segments; fewer than 2 rings or 3 segments are raised to those.
Mesh sphereMesh(float radius, int segments, int rings, Color color = Color::white());

/// A ribbon between two rails of equal length (at least 2 points): quad i joins points i and i+1.
/// The front faces the side from which `left` lies on the left when looking along the rails
/// (a road with left and right edges faces up). Bad rails log an error and give an empty mesh.
Mesh quadStripMesh(std::span<const Vec3> left, std::span<const Vec3> right, Color color = Color::white());

/// Appends a flat convex polygon (corners in order round it) with vertices of its own, facing the
/// side `facing` points to whichever way the corners run.
void appendPolygon(Mesh& into, std::initializer_list<Vec3> corners, Vec3 facing, Color color = Color::white());

/// Gives every vertex the area-weighted mean normal of the triangles around it.
void smoothNormals(Mesh& mesh);

/// Appends part to into, moved by transform (normals follow its rotation and scale).
void appendMesh(Mesh& into, const Mesh& part, const Mat4& transform = Mat4::identity());

} // namespace hr
