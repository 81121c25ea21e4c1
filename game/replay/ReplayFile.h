#pragma once
#include "game/replay/RecordedRace.h"

#include <filesystem>
#include <string>

namespace hr {

/// Replay files: a recorded race as JSON, stamped with the file format and the game's version.
/// A race replays exactly only in the version that recorded it, so a file of another version or
/// format is refused with a message that says so.
class ReplayFile {
public:
    static constexpr int kFormat = 1;

    /// The version of this build of the game, as stamped into the files it records.
    static const std::string& GameVersion();

    /// Writes the race (stamped with this game's version); false with the reason in `error`.
    static bool Write(const RecordedRace& race, const std::filesystem::path& file, std::string& error);
    /// Reads a replay of this game version; false with a message naming the file and the fault.
    static bool Read(const std::filesystem::path& file, RecordedRace& race, std::string& error);
};

} // namespace hr
