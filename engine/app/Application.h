#pragma once
#include "engine/app/ScriptRunner.h"

#include <filesystem>
#include <memory>

namespace hr {

class Engine;

struct AppOptions {
    /// Fixed frame time of headless runs, so they repeat exactly.
    float frameTime = 1.0f / 60.0f;
    /// Stop after this many frames; negative runs until quit (or the script ends).
    long maxFrames = -1;
    /// Automation script to play alongside; empty for none.
    std::filesystem::path script;
};

/// The main loop: frames until quit, the frame limit or the end of the script.
class Application {
public:
    Application(Engine& engine, AppOptions options);

    /// Runs the loop; returns the process exit code (non-zero when the script failed).
    int run();
    long framesRun() const { return framesRun_; }
    ScriptRunner* script() { return runner_.get(); }

private:
    bool shouldStop() const;

    Engine& engine_;
    AppOptions options_;
    std::unique_ptr<ScriptRunner> runner_;
    long framesRun_ = 0;
};

} // namespace hr
