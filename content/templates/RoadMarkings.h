#pragma once
#include "engine/render/Mesh.h"

namespace hr {

class Node;
class TrackGeometry;

/// Paint on the road in its vertex colours — dashed lane marks, an edge line along each wall,
/// the chequered band before the finish line and the start line — and glowing chevrons on the
/// outer wall through every hairpin.
Mesh roadMarkingsMesh(const TrackGeometry& track, float startDistance, float finishDistance);

/// "RoadMarkings": that paint under the level, unlit.
Node& addRoadMarkings(Node& level, const TrackGeometry& track, float startDistance, float finishDistance);

} // namespace hr
