#pragma once
#include "engine/math/Vec2.h"
#include "engine/store/SettingsDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hr {

/// One change of the player's input or of the window, as it reached the game before a frame.
struct RecordedInput {
    enum class Kind : std::uint8_t { Key, PointerDown, PointerMove, PointerUp, Focus, Paused, ScreenSize, PadButton, PadAxis, PadRemove };
    Kind kind = Kind::Key;
    /// The key's index among the key names, the pointer's id or the game controller's.
    int id = 0;
    /// The key or pad button went down, the window gained focus, the application was paused.
    bool on = false;
    /// A pointer's position in screen pixels, or the new screen size (width, height).
    Vec2 position;
    /// A pad's button or axis (its index among their names), and where the axis went.
    std::uint8_t control = 0;
    float value = 0;
};

/// One frame: its real duration and its inputs, `inputCount` entries of the race's list from `firstInput`.
struct RecordedFrame {
    float seconds = 0;
    std::uint32_t firstInput = 0;
    std::uint32_t inputCount = 0;
    /// How many of its pointer inputs reached the widgets before the frame began (a scripted click
    /// does that), which decides whether a press acts in this frame's time or the next's.
    std::uint32_t routedEarly = 0;
};

/// How the recorded race ended, to check a replay against.
struct RecordedOutcome {
    std::string result;
    int position = 0;
    std::string time;

    bool operator==(const RecordedOutcome&) const = default;
};

/// A race as a replay file keeps it: which race, the game's saved settings at its start, and the
/// input of every frame, so that the same game version plays it again to the same end.
struct RecordedRace {
    std::string gameVersion;
    int region = 1;
    int level = 1;
    int ship = 1;
    std::uint64_t seed = 1;
    /// The run opened on the consent question and went through the menus (region, level and ship
    /// are then the player's choice, not these).
    bool throughMenus = false;
    /// The ship was handed to the autopilot at the start, and the objective panel was closed for the
    /// player: neither is input, so a replay must do them again.
    bool autopilot = false;
    bool standIn = false;
    std::string adsMode;
    std::string purchasesMode;
    int screenWidth = 1920;
    int screenHeight = 1080;
    SettingsMap settings;
    std::vector<RecordedFrame> frames;
    std::vector<RecordedInput> inputs;
    std::optional<RecordedOutcome> outcome;
};

} // namespace hr
