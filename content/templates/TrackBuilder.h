#pragma once
#include "content/templates/TrackGeometry.h"
#include "engine/ui/Color.h"

#include <functional>

namespace hr {

class Node;
class WaypointCircuit;

/// Colours of a track; each region has its own.
struct TrackLook {
    Color road{0.05f, 0.06f, 0.10f, 1};
    /// The seams between the road's panels, eight across and about eight metres long.
    Color roadSeams{0.05f, 0.07f, 0.11f, 1};
    Color wall{0.10f, 0.12f, 0.22f, 1};
    Color wallSeams{0.08f, 0.10f, 0.20f, 1};
    Color edgeGlow{0.10f, 0.85f, 1.00f, 1};
    float edgeGlowIntensity = 2.5f;
};

/// The nodes a built track consists of.
struct BuiltTrack {
    Node* root = nullptr;
    Node* road = nullptr;
    Node* leftWall = nullptr;
    Node* rightWall = nullptr;
    WaypointCircuit* circuit = nullptr;
};

/// Builds the road (tag "Road"), the two side walls (tag "Wall"), their glowing edges and the
/// route along the centre line under `parent`. `onWall` lets the caller add wall behaviour.
BuiltTrack buildTrack(Node& parent, const TrackGeometry& geometry, const TrackLook& look,
                      const std::function<void(Node& wall)>& onWall = {});

/// Places a node on the road's centre line at a distance, facing along the track, `height` above it.
void placeOnTrack(Node& node, const TrackGeometry& geometry, float distance, float height = 0, float lateral = 0);

} // namespace hr
