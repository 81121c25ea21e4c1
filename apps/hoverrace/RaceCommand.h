#pragma once
#include <cstdint>
#include <filesystem>

namespace hr {

struct RaceOptions {
    int region = 1;
    int level = 1;
    int ship = 1;
    bool autopilot = false;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    /// An automation script that closes the objective panel and drives instead of the command.
    std::filesystem::path script;
    /// Stop after this many frames even if the race has not ended; negative for no limit.
    long maxFrames = -1;
};

/// Races one level from its gameplay scene to the result scene and prints `name: value` lines.
int runRace(const RaceOptions& options);

} // namespace hr
