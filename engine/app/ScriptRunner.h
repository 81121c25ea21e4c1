#pragma once
#include "engine/app/Script.h"

#include <filesystem>
#include <functional>
#include <string>

namespace hr {

class Engine;

/// Plays an automation script against a running engine, a few commands before each frame.
class ScriptRunner {
public:
    using Screenshotter = std::function<bool(const std::filesystem::path&)>;

    ScriptRunner(Engine& engine, Script script, float frameTime);

    /// Performs every command up to the next wait; call it once before each frame.
    void beforeFrame();
    /// Counts the frame that just ran against the current wait.
    void afterFrame();
    bool finished() const { return next_ >= script_.commands.size() && framesToWait_ == 0 && !condition_; }
    bool failed() const { return !failure_.empty(); }
    /// The line number and what differed, for the first command that failed.
    const std::string& failure() const { return failure_; }

    /// Writes a picture of the current frame; without one, screenshots are skipped with a warning.
    void setScreenshotter(Screenshotter screenshotter) { screenshotter_ = std::move(screenshotter); }

private:
    bool perform(const ScriptCommand& command);
    bool performInput(const ScriptCommand& command);
    bool performExpectation(const ScriptCommand& command);
    bool click(const ScriptCommand& command);
    void print(const ScriptCommand& command);
    bool fail(const ScriptCommand& command, const std::string& what);
    bool conditionHolds(const ScriptCommand& command) const;
    /// True to go on with the next command; false while the wait goes on (or once it failed).
    bool waitForCondition();

    Engine& engine_;
    Script script_;
    float frameTime_;
    std::size_t next_ = 0;
    long framesToWait_ = 0;
    const ScriptCommand* condition_ = nullptr; // a "wait" being waited for
    long conditionFrames_ = 0;
    std::string failure_;
    Screenshotter screenshotter_;
};

} // namespace hr
