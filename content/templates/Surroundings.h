#pragma once

namespace hr {

class Node;
class TrackGeometry;

/// "Surroundings": the world around a track in its region's look — a ground grid under the
/// track, light posts along it and a skyline on the horizon that is never reached. Region n is
/// 1-based and wraps past the last look.
Node& addSurroundings(Node& level, const TrackGeometry& track, int region);

} // namespace hr
