#pragma once
#include "content/templates/TrackGeometry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hr {

/// Something placed at a distance along the track, `lateral` metres right of the centre line.
struct TrackPlacement {
    float distance = 0;
    float lateral = 0;
};

struct BoosterPlacement : TrackPlacement {
    int pads = 2;
    float spacing = 14;
};

struct CoinLine : TrackPlacement {
    int count = 8;
    float spacing = 6;
};

struct DronePlacement : TrackPlacement {
    float height = 7;
};

struct DecorPlacement : TrackPlacement {
    float height = 14;
};

/// A level file (content/data/levels/L<n>.json): the track and what stands along it.
struct LevelFile {
    std::string name;
    TrackLayout track;
    float finishDistance = 0;   // the finish line, just before the grid
    float startDistance = 60;   // the start line, just after the grid
    float checkpointSpacing = 300;
    int opponents = 5;
    /// The range each race draws its opponents' cruising thrust from.
    float opponentThrustMin = 6400;
    float opponentThrustMax = 7600;
    std::vector<BoosterPlacement> boosters;
    std::vector<CoinLine> coins;
    std::vector<DronePlacement> drones;
    std::vector<DecorPlacement> decor;
};

/// Reads and checks a level file; on bad input returns false and names the entry and field in `error`.
bool readLevelFile(const std::filesystem::path& file, LevelFile& level, std::string& error);

} // namespace hr
