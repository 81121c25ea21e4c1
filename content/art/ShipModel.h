#pragma once
#include "engine/render/Mesh.h"
#include "engine/ui/Color.h"

#include <string_view>
#include <vector>

namespace hr {

/// The six silhouettes a player tells apart at a distance.
enum class ShipStyle { Dart, Wedge, TwinHull, Delta, Heavy, Needle };

/// Proportions, silhouette and livery of a ship; each ship file sets its own.
struct ShipShape {
    ShipStyle style = ShipStyle::Dart;
    float length = 6;
    float width = 2.6f;
    float height = 0.9f;
    float noseLength = 2.4f;
    float wingSpan = 4.2f;
    float finHeight = 1.1f;
    int engines = 2;
    Color hull{0.85f, 0.20f, 0.25f, 1};
    Color accent{0.95f, 0.95f, 1.0f, 1};
    Color canopy{0.1f, 0.6f, 1.0f, 1};
    /// The engines' and running lights' glow.
    Color glow{0.35f, 0.80f, 1.0f, 1};
};

/// A ship's meshes along +z (nose forward), centred on its origin, one per way they are shaded.
struct ShipModel {
    /// Hull, wings, fins and engine housings in the two-colour livery, for a glossy lit material.
    Mesh body;
    /// The canopy's tinted glass.
    Mesh canopy;
    /// What shines by itself in its vertex colours: the canopy's rim, running lights.
    Mesh glow;
    /// The glowing discs inside the engines, lit by the thrust.
    Mesh nozzles;
    /// Where the nozzles open, where the afterburners sit.
    std::vector<Vec3> exhausts;
};

ShipModel shipModel(const ShipShape& shape);

/// A soft ellipse lying flat (facing up) for the road under a hovering ship: dark in the middle,
/// a faint glow of `rim` at its edge, fading out; its colours carry the alpha.
Mesh hoverShadowMesh(float width, float length, Color rim);

/// The style named "dart", "wedge", "twinHull", "delta", "heavy" or "needle"; false for others.
bool shipStyleNamed(std::string_view name, ShipStyle& style);

} // namespace hr
