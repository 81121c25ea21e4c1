#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace hr {

struct MonkeyOptions {
    /// Random events sent in each scene.
    long events = 10'000;
    std::uint64_t seed = 1;
    /// One scene of the build list; empty for every scene the game has.
    std::string scene;
    std::filesystem::path dataDir;
};

/// Starts the game headless and sends random pointer, key, focus and pause events in every scene
/// (or the one asked for), then checks each scene still answers; prints one line per scene and
/// returns non-zero when one did not.
int runMonkey(const MonkeyOptions& options);

} // namespace hr
