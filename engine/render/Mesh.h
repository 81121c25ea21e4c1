#pragma once
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <vector>

namespace hr {

/// Triangle mesh in the world's left-handed axes. Winding rule: for every triangle (a, b, c),
/// cross(b - a, c - a) points out of the front face (clockwise seen from the front); the renderer
/// flips it together with the axes when it converts to GL's convention.
class Mesh {
public:
    std::vector<Vec3> positions;
    /// One unit normal per position.
    std::vector<Vec3> normals;
    /// One colour per position; empty means every vertex is white.
    std::vector<Color> colors;
    /// One surface coordinate per position, for the material's grid lines; empty means none.
    std::vector<Vec2> uvs;
    /// Three indices per triangle.
    std::vector<std::uint32_t> indices;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    /// Attribute lists agree in length (optional ones may be empty), indices come in threes and all point at vertices.
    bool isValid() const;
    /// The smallest and largest corner of the positions (both zero for an empty mesh).
    Vec3 boundsMin() const;
    Vec3 boundsMax() const;
};

} // namespace hr
