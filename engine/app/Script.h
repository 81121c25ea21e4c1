#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hr {

/// One line of an automation script, parsed.
struct ScriptCommand {
    enum class Kind {
        Frames,
        Seconds,
        KeyDown,
        KeyUp,
        PointerDown,
        PointerMove,
        PointerUp,
        PadDown,
        PadUp,
        PadPress,  // down and up within one frame: a press without a hold
        PadAxis,   // moves a pad's analogue control to `number`
        PadRemove, // unplugs a pad
        Click,
        ExpectText,
        ExpectActive,
        ExpectSetting,
        ExpectScene,
        ExpectFocus, // the focus shows on the node at `path`, or is hidden for "none"
        Print,
        Screenshot,
        WaitActive, // waits until the node is shown (or hidden), failing after `number` seconds
        WaitScene,  // waits until the scene is the active one, failing after `number` seconds
        WaitText,   // waits until the node's text reads `value`, failing after `number` seconds
    };
    Kind kind;
    int line = 0;
    std::string path;  // node path, key or pad control name, setting key, scene name, file or message
    std::string value; // expected text, setting value or "true"/"false"
    double number = 0; // frames, seconds, or the longest a condition is waited for
    float x = 0, y = 0;
    int pointerId = 0; // a pointer's or a pad's id
};

/// A parsed automation script, or the first line that could not be read.
struct Script {
    std::vector<ScriptCommand> commands;
    std::optional<std::string> error;

    static Script parse(const std::string& text);
    static Script load(const std::filesystem::path& file);
};

} // namespace hr
