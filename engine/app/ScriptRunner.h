#pragma once
#include "engine/app/Script.h"

#include <filesystem>
#include <functional>
#include <string>

namespace hr {

class Engine;
class PadDevice;

/// Plays an automation script against a running engine, a few commands before each frame.
/// `seconds` and the limits of `wait` count the engine's own frame clock, in frames of `frameTime`:
/// a headless run of fixed frames waits exactly as many frames as before, and a window whose frames
/// run longer or shorter waits the same game seconds.
class ScriptRunner {
public:
    using Screenshotter = std::function<bool(const std::filesystem::path&)>;

    ScriptRunner(Engine& engine, Script script, float frameTime);

    /// Performs every command up to the next wait; call it once before each frame.
    void beforeFrame();
    /// Counts the frame that just ran against the current wait.
    void afterFrame();
    bool finished() const { return next_ >= script_.commands.size() && !waiting() && !condition_; }
    bool failed() const { return !failure_.empty(); }
    /// The line number and what differed, for the first command that failed.
    const std::string& failure() const { return failure_; }

    /// Asks for a picture of the next frame drawn; without one, screenshots are skipped with a warning.
    void setScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }
    /// Sends the pad commands to a device instead of straight to the engine's pads (null: the pads).
    void setPadDevice(PadDevice* device) { padDevice_ = device; }

private:
    bool perform(const ScriptCommand& command);
    bool performInput(const ScriptCommand& command);
    bool performExpectation(const ScriptCommand& command);
    bool expectFocus(const ScriptCommand& command);
    bool click(const ScriptCommand& command);
    bool screenshot(const ScriptCommand& command);
    void print(const ScriptCommand& command);
    std::string widgetCentre(const std::string& path) const;
    bool fail(const ScriptCommand& command, const std::string& what);
    bool conditionHolds(const ScriptCommand& command) const;
    /// True to go on with the next command; false while the wait goes on (or once it failed).
    bool waitForCondition();
    bool waiting() const { return framesToWait_ > 0 || clockToWait_ > kClockSlack; }
    /// The frame that just ran, in frames of `frameTime_`: 1 in a headless run.
    double frameOfClock() const;

    // Less than a thousandth of a frame left is no frame: the sum of equal frames rounds.
    static constexpr double kClockSlack = 1e-3;

    Engine& engine_;
    Script script_;
    float frameTime_;
    std::size_t next_ = 0;
    long framesToWait_ = 0;    // `frames N` counts frames, whatever their length
    double clockToWait_ = 0;   // `seconds S` counts the clock, in frames of frameTime_
    const ScriptCommand* condition_ = nullptr; // a "wait" being waited for
    double conditionClock_ = 0; // how long it has been waited for, in frames of frameTime_
    std::string failure_;
    Screenshotter screenshotter_;
    PadDevice* padDevice_ = nullptr;
};

} // namespace hr
