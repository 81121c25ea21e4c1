/*
 * Runs the engine in a desktop window or a browser canvas, from opening the devices to the exit
 * status. `open()` builds SDL video, the window with its GL context, the renderer and the event
 * pump, then sound and a script if asked for; it must succeed before `run()`, which otherwise
 * returns 1. `run()` hands two callbacks to `runFrameLoop`: one plays script commands, checks for
 * the end, waits, measures time and calls `runFrame()`; the other settles the exit code and saves
 * settings. Both work on the shared `Impl`, which also carries screenshot requests and failures
 * between steps.
 */
#include "engine/app/sdl/WindowedApplication.h"

#include "engine/app/DesktopUrlOpener.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/sdl/BrowserStorage.h"
#include "engine/app/sdl/FrameLoop.h"
#include "engine/app/sdl/SdlEventPump.h"
#include "engine/app/sdl/SdlVideo.h"
#include "engine/app/sdl/SdlWindow.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/store/SettingsStore.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

namespace hr {
namespace {

// A 3 s stall advances the game by 0.5 s, not 3.
constexpr float kLongestFrame = 0.5f; // after a stall (a debugger, a dragged window) time moves on gently
constexpr std::chrono::microseconds kPacedFrame{16667}; // when vsync was asked for but the display cannot
// While the game is idle (paused) or minimised, a frame is drawn when input arrives, else ten times a second.
constexpr int kIdleFrameMs = 100;

} // namespace

struct WindowedApplication::Impl {
    Impl(Engine& engine, WindowOptions options) : engine(engine), options(std::move(options)) {}
    ~Impl();

    bool shouldStop() const;
    void takeTimedScreenshot();
    void keepSavedProgress();
    void takeScriptScreenshots();
    /// Follows the game's wish for full screen or a window.
    void applyDisplayRequests();

    Engine& engine;
    WindowOptions options;
    std::unique_ptr<SdlVideo> video;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<SdlEventPump> events;
    std::unique_ptr<ScriptRunner> runner;
    bool screenshotDone = false;
    // The last wish the window refused. While empty it equals no actual wish, so the first one is
    // tried.
    std::optional<bool> fullscreenRefused;
    bool screenshotFailed = false;
    // A script's pictures wait for the next frame: the one on the window was swapped away.
    std::vector<std::filesystem::path> scriptScreenshots;
    long maxFrames = -1;
    long framesRun = 0;
    std::uint64_t savesKept = 0;
};

// The engine is only referenced here, and its render stage captures this object, so that callback
// is removed before anything it uses is destroyed.
WindowedApplication::Impl::~Impl() {
    engine.setRenderStage({});
    engine.platform().setUrlOpener({});
    // The sound backend stays with the engine, which lets its sources go before it.
    // The renderer's GL objects go while their context still stands; then the window, then SDL.
    renderer.reset();
    // The pump holds a reference to the window, so it goes first.
    events.reset();
    window.reset();
    video.reset();
}

WindowedApplication::WindowedApplication(Engine& engine, WindowOptions options)
    : impl_(std::make_unique<Impl>(engine, std::move(options))) {}

WindowedApplication::~WindowedApplication() = default;

GlRenderer* WindowedApplication::renderer() { return impl_->renderer.get(); }

bool WindowedApplication::open() {
    Impl& app = *impl_;
    app.video = std::make_unique<SdlVideo>();
    if (!app.video->ready()) return false;
    app.window = SdlWindow::open(app.options);
    if (!app.window) return false;

    Engine& engine = app.engine;
    int width = 0, height = 0;
    app.window->drawableSize(width, height);
    engine.platform().setScreenSize(width, height);
    engine.platform().setUrlOpener(openWithDesktop);
    app.renderer = std::make_unique<GlRenderer>(engine, RendererOptions{app.options.fonts, app.options.renderQuality});
    app.events = std::make_unique<SdlEventPump>(engine, *app.window);
    // The size is read again for every frame, so drawing follows a resized window.
    engine.setRenderStage([&app] {
        int w = 0, h = 0;
        app.window->drawableSize(w, h);
        app.renderer->render(w, h);
    });

    if (app.options.sound) {
        // Without a sound device the engine keeps the backend it has, and opening still succeeds.
        if (std::unique_ptr<OpenAlBackend> sound = OpenAlBackend::open(SoundDevice::Heard)) engine.setAudioBackend(std::move(sound));
    }
    if (!app.options.script.empty()) {
        app.runner = std::make_unique<ScriptRunner>(engine, Script::load(app.options.script), app.options.scriptFrameTime);
        app.runner->setScreenshotter([&app](const std::filesystem::path& file) {
            app.scriptScreenshots.push_back(file);
            // True only means the picture is queued; a failed write shows up later in
            // `screenshotFailed` and the exit code.
            return true;
        });
    }
    app.maxFrames = app.options.maxFrames;
    return true;
}

// Asked before each frame: with `maxFrames` 3, three frames run and the fourth call stops, while 0
// stops before the first.
bool WindowedApplication::Impl::shouldStop() const {
    if (engine.platform().quitRequested()) return true;
    if (maxFrames >= 0 && framesRun >= maxFrames) return true;
    if (screenshotDone && options.screenshotAt && options.screenshotAt->quitAfter) return true;
    return runner && runner->finished();
}

// A browser page holds written files in memory only until they are copied to its lasting storage.
void WindowedApplication::Impl::keepSavedProgress() {
    // Comparing save counts keeps the copy to frames in which something was saved.
    const std::uint64_t saves = engine.settings().saves();
    if (saves == savesKept) return;
    savesKept = saves;
    keepInBrowserStorage();
}

void WindowedApplication::Impl::takeTimedScreenshot() {
    const auto& timed = options.screenshotAt;
    if (!timed || screenshotDone || engine.time().unscaledTime() < timed->seconds) return;
    // Set before writing, so a failed picture is not retried every frame and `quitAfter` still
    // ends the run.
    screenshotDone = true;
    if (renderer->saveScreenshot(timed->file)) Log::info("Screenshot at {:.1f} s: {}", engine.time().unscaledTime(), timed->file.string());
    else screenshotFailed = true;
}

void WindowedApplication::Impl::takeScriptScreenshots() {
    for (const std::filesystem::path& file : scriptScreenshots) {
        if (!renderer->saveScreenshot(file)) screenshotFailed = true;
    }
    scriptScreenshots.clear();
}

void WindowedApplication::Impl::applyDisplayRequests() {
    const std::optional<bool> fullscreen = engine.platform().fullscreenRequest();
    if (!fullscreen || *fullscreen == window->fullscreen() || fullscreenRefused == fullscreen) return;
    if (!window->setFullscreen(*fullscreen)) fullscreenRefused = fullscreen; // asked once, not every frame
}

// Input is pumped before the engine's frame so that this frame sees it. Pictures are taken after
// drawing but before the swap, since a swap leaves the back buffer's contents undefined.
void WindowedApplication::runFrame(float seconds) {
    Impl& app = *impl_;
    app.applyDisplayRequests();
    app.events->pump();
    if (app.options.beforeFrame) app.options.beforeFrame(seconds);
    app.engine.frame(seconds);
    if (app.options.afterFrame) app.options.afterFrame();
    app.framesRun = ++framesRun_;
    app.takeTimedScreenshot();
    app.keepSavedProgress();
    app.takeScriptScreenshots();
    app.window->swap();
}

int WindowedApplication::run() {
    Impl& app = *impl_;
    if (!app.window) {
        Log::error("The window is not open");
        return 1;
    }
    int exitCode = 0;
    auto last = std::chrono::steady_clock::now();
    const auto frame = [&] {
        if (app.runner) {
            if (!app.runner->failed()) app.runner->beforeFrame();
            // Checked ahead of `shouldStop()`, so a script that fails on its last command ends
            // with 1 instead of passing as finished.
            if (app.runner->failed()) {
                Log::error("{}", app.runner->failure());
                exitCode = 1;
                return false;
            }
        }
        if (app.shouldStop()) return false;
        const auto waitFrom = std::chrono::steady_clock::now();
        // An event that ends the idle wait stays queued for the pump in `runFrame()`. The paced
        // sleep counts from the previous frame's start: after 5 ms of work it lasts about 11.7 ms,
        // and after more than 16.667 ms it returns at once.
        if (app.engine.platform().idle() || app.events->minimised()) app.events->waitForEvent(kIdleFrameMs);
        else if (app.options.vsync && !app.window->vsync()) std::this_thread::sleep_until(last + kPacedFrame);
        const auto now = std::chrono::steady_clock::now();
        if (app.renderer) app.renderer->waitedBeforeFrame(std::chrono::duration<float>(now - waitFrom).count());
        // Measured from one frame's start to the next, waiting included. A fixed `frameTime`
        // replaces it as game time but does not change the pacing.
        const float real = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
        const float seconds = app.options.frameTime > 0 ? app.options.frameTime : real;
        last = now;
        runFrame(seconds);
        if (app.runner) app.runner->afterFrame();
        return true;
    };
    const auto finish = [&] {
        if (app.screenshotFailed) exitCode = 1;
        // Flushed first, so that a save made here is counted and copied by the next call.
        app.engine.settings().flush();
        app.keepSavedProgress();
        return exitCode;
    };
    return runFrameLoop(frame, finish);
}

} // namespace hr
