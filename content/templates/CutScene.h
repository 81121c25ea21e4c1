#pragma once
#include "content/templates/TrackGeometry.h"

namespace hr {

class Node;

/// "cinimatic": a four-second camera flight over the grid that ends behind the player's ship.
Node& addCutScene(Node& level, const TrackGeometry& track, float gridDistance, float spawnDistance, float spawnLateral);

} // namespace hr
