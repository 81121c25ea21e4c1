#pragma once
#include "engine/render/Mesh.h"
#include "engine/ui/Color.h"

namespace hr {

/// Proportions and colours of a ship's low-poly body; each ship file sets its own.
struct ShipShape {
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
};

/// The ship's body along +z (nose forward), centred on its origin: hull, nose, canopy, wings, fin, engines.
Mesh shipBodyMesh(const ShipShape& shape);

/// Local positions of the engines' exhausts, where the afterburners sit.
std::vector<Vec3> shipExhausts(const ShipShape& shape);

} // namespace hr
