#pragma once
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hr {

/// The player's ship at one moment of a run.
struct GhostPose {
    Vec3 position;
    Quat rotation;
};

/// A whole run of the player's ship as the ghost replays it: poses ten times a second from GO.
/// On disk it is a small versioned file (positions in centimetres from the pose before, rotations
/// packed in four bytes, a checksum at the end): a few kilobytes for a race of a few minutes.
struct GhostRun {
    static constexpr float kInterval = 0.1f;
    /// More than this many poses (an hour) is not a run but a damaged file.
    static constexpr std::size_t kMostPoses = 36000;

    int ship = 1;
    /// The race's time as the clock showed it.
    float raceSeconds = 0;
    std::vector<GhostPose> poses;

    /// The pose `seconds` after GO, between the two nearest recorded ones; the last one after the end.
    GhostPose poseAt(float seconds) const;
    float duration() const { return poses.empty() ? 0 : static_cast<float>(poses.size() - 1) * kInterval; }

    /// The file's bytes.
    std::string encode() const;
    /// Reads the bytes of a file; nothing, with the reason in `error`, for a damaged or foreign one.
    static std::optional<GhostRun> decode(const std::string& bytes, std::string& error);

    /// The run saved at `file`; nothing (after one log line) when it is damaged, nothing silently
    /// when there is none.
    static std::optional<GhostRun> load(const std::filesystem::path& file);
    /// Writes the run to `file` (through a temporary file, so a crash leaves the old one whole).
    bool save(const std::filesystem::path& file) const;
};

} // namespace hr
