/*
 * Runs the engine frame by frame until a quit request, the frame limit or the end of an optional
 * script, then saves the settings.
 */
#include "engine/app/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace hr {

Application::Application(Engine& engine, AppOptions options) : engine_(engine), options_(std::move(options)) {
    if (!options_.script.empty()) {
        runner_ = std::make_unique<ScriptRunner>(engine_, Script::load(options_.script), options_.frameTime);
    }
}

bool Application::shouldStop() const {
    if (engine_.platform().quitRequested()) return true;
    // A negative limit means none, and 0 stops before the first frame.
    if (options_.maxFrames >= 0 && framesRun_ >= options_.maxFrames) return true;
    return runner_ && runner_->finished();
}

int Application::run() {
    int exitCode = 0;
    for (;;) {
        if (runner_) {
            if (!runner_->failed()) runner_->beforeFrame();
            // Checked before shouldStop, so a failure in the last allowed frame still gives exit
            // code 1.
            if (runner_->failed()) {
                Log::error("{}", runner_->failure());
                exitCode = 1;
                break;
            }
        }
        if (shouldStop()) break;
        engine_.frame(options_.frameTime);
        ++framesRun_;
        if (runner_) runner_->afterFrame();
    }
    // Every way out of the loop leads here, including a failed script.
    engine_.settings().flush();
    return exitCode;
}

} // namespace hr
