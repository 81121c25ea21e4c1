#pragma once
#include "engine/render/Mesh.h"
#include "engine/ui/Color.h"

#include <cstdint>

namespace hr {

/// What stands on a region's horizon.
enum class SkylineStyle {
    City,   // dense blocks and a few tall towers, rows of lit windows
    Spires, // slender tapering towers with neon strips up their faces
    Ridges, // low hills with radio masts and the lights of a town at their feet
};

struct SkylineLook {
    SkylineStyle style = SkylineStyle::City;
    Color solid{0.03f, 0.04f, 0.08f, 1};
    Color lights{0.6f, 0.85f, 1.0f, 1};
    Color beacon{1.0f, 0.23f, 0.29f, 1};
};

/// A skyline in two meshes: the shapes, for a lit material, and what shines on them in its
/// vertex colours, for an unlit one.
struct SkylineMeshes {
    Mesh solid;
    Mesh lights;
};

/// A ring of skyline around the origin on y = 0, from `radius` metres outwards, facing the
/// middle; the same seed gives the same skyline.
SkylineMeshes skylineMeshes(const SkylineLook& look, float radius, std::uint32_t seed);

} // namespace hr
