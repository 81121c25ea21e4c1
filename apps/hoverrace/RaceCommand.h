#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hr {

struct RecordedRace;

/// How the game shows itself when it has a window.
struct WindowChoice {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// A render quality level (0 the best) to keep, or -1 to follow the frame time.
    int quality = -1;
    /// Game seconds each frame advances by whatever it took; 0 for the real frame time.
    float frameTime = 0;
    /// Seconds into the run and the PNG to write then; the run ends after it when no script plays.
    std::optional<std::pair<double, std::filesystem::path>> screenshotAt;
};

struct RaceOptions {
    int region = 1;
    int level = 1;
    int ship = 1;
    bool autopilot = false;
    /// Whether the command presses the objective panel's OK button (as the headless race does).
    bool closeObjectivePanel = true;
    /// Open the game on its first scene, the consent question, instead of the race scene; the
    /// stand-in player then plays the first-start path through the menus to the race.
    bool throughMenus = false;
    bool headless = true;
    std::string adsMode;
    /// "ask" (empty), "ok", "cancel", "fail" or "pending": how the simulated store answers.
    std::string purchasesMode;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    /// An automation script that closes the objective panel and drives instead of the command.
    std::filesystem::path script;
    /// Stop after this many frames even if the race has not ended; negative for no limit.
    long maxFrames = -1;
    WindowChoice window;
    /// Writes the race's seed, saved settings and every frame's input here, for `hoverrace replay`.
    std::filesystem::path recordFile;
    /// Plays this recorded race instead of anyone's input, on a copy of its settings that is never
    /// saved, and checks that it ends as recorded; null for a live race.
    const RecordedRace* replay = nullptr;
};

/// Races one level from its gameplay scene to the result scene and prints `name: value` lines;
/// in a window the run goes on showing the result until the window is closed. A replay that ends
/// otherwise than its recording says so and returns 1.
int runRace(const RaceOptions& options);

} // namespace hr
