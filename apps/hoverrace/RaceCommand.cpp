#include "RaceCommand.h"

#include "GameStart.h"

#include "content/RaceSession.h"
#include "content/art/FontLookup.h"
#include "content/art/SoundBank.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/sdl/WindowedApplication.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/openal/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/store/DataDirectory.h"
#include "game/data/GameOverStatus.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace hr {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// Frames in one scene before a stuck race is given up: half an hour at the fixed frame time. Counted
// in frames, not game time, because game time stands still while a panel holds the time scale at 0;
// and in one scene, because a script may play many races in a run.
constexpr long kLongestRaceFrames = 30 * 60 * 60;

const char* resultName(GameOverStatus status) {
    switch (status) {
    case GameOverStatus::Success: return "Success";
    case GameOverStatus::Failure: return "Failure";
    default: return "None";
    }
}

void printOutcome(const RaceOutcome& outcome, double simulatedSeconds, double wallSeconds) {
    std::printf("result: %s\n", resultName(outcome.status));
    std::printf("position: %d\n", outcome.position);
    std::printf("time: %s\n", outcome.time.c_str());
    std::printf("laps: %d\n", outcome.laps);
    std::printf("coins: %d\n", outcome.coins);
    std::printf("race_seconds: %.2f\n", outcome.raceSeconds);
    std::printf("cash: %d\n", outcome.cash);
    std::printf("gold: %d\n", outcome.gold);
    std::printf("best_time: %.2f\n", outcome.bestTime);
    std::printf("wall_seconds: %.3f\n", wallSeconds);
    std::printf("sim_speed: %.1f\n", wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0.0);
    std::fflush(stdout);
}

void printStoppedEarly(long frames) {
    std::printf("race: stopped after %ld frames, before the result\n", frames);
    std::fflush(stdout);
}

int raceHeadless(Engine& engine, RaceSession& session, const RaceOptions& options) {
    std::unique_ptr<ScriptRunner> script;
    if (!options.script.empty()) script = std::make_unique<ScriptRunner>(engine, Script::load(options.script), kFrameTime);
    const auto start = std::chrono::steady_clock::now();
    const Scene* scene = nullptr;
    for (long frame = 0, framesInScene = 0; framesInScene < kLongestRaceFrames && !engine.platform().quitRequested();
         ++frame, ++framesInScene) {
        if (engine.scenes().activeScene() != scene) {
            scene = engine.scenes().activeScene();
            framesInScene = 0;
        }
        if (options.maxFrames >= 0 && frame >= options.maxFrames) {
            printStoppedEarly(options.maxFrames);
            return 0;
        }
        if (script) {
            script->beforeFrame();
            if (script->failed()) {
                Log::error("{}", script->failure());
                return 1;
            }
        }
        session.frame(kFrameTime);
        if (script) script->afterFrame();
        // A script that plays the whole game ends where it likes; one that plays a race ends at its result.
        const bool scriptDone = script && script->finished() && (options.throughMenus || session.raceRecorded());
        if (scriptDone || (!script && session.raceRecorded())) break;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (script && options.throughMenus && !session.raceRecorded()) return 0;
    if (!session.raceRecorded()) {
        Log::error("race: the race did not reach the result scene");
        return 1;
    }
    printOutcome(session.outcome(), engine.time().time(), wall.count());
    return 0;
}

// Nothing is seen, so nothing is simulated just to be seen.
int startHeadless(Engine& engine, RaceSession& session, const RaceOptions& options) {
    engine.setFramesSeen(false);
    return session.start() ? raceHeadless(engine, session, options) : 1;
}

// The sound device opens before the window: where something is heard, the clips are synthesised on
// a worker thread while the window opens; where nothing is (no device), they are never made.
void openSound(Engine& engine) {
    engine.setAudioBackend(OpenAlBackend::open(SoundDevice::System));
    if (engine.audio().audible()) SoundBank::prepareInBackground();
}

WindowOptions windowOptions(RaceSession& session, const RaceOptions& options) {
    WindowOptions window;
    window.sound = false; // open already
    window.width = options.window.width;
    window.height = options.window.height;
    window.fullscreen = options.window.fullscreen;
    window.renderQuality = options.window.quality;
    window.fonts = findUiFonts();
    window.script = options.script;
    window.maxFrames = options.maxFrames;
    if (options.window.screenshotAt) {
        window.screenshotAt = TimedScreenshot{options.window.screenshotAt->first, options.window.screenshotAt->second,
                                              options.script.empty()};
    }
    window.beforeFrame = [&session] { session.beforeFrame(); };
    window.afterFrame = [&session] { session.afterFrame(); };
    return window;
}

} // namespace

int runRace(const RaceOptions& options) {
    const GameSetup setup{options.seed, dataDirectory(options.dataDir), options.adsMode, options.purchasesMode,
                          !options.throughMenus};
    Engine engine(prepareGameRun(setup));
    if (!setUpGame(engine, setup)) return 1;

    const bool standIn = options.closeObjectivePanel && options.script.empty();
    RaceSession session(engine, RaceSetup{options.region, options.level, options.ship, options.autopilot, standIn,
                                          options.throughMenus});
    if (options.headless) return startHeadless(engine, session, options);

    openSound(engine);
    WindowedApplication app(engine, windowOptions(session, options));
    if (!app.open()) {
        Log::warn("No window could be opened here; racing headless instead");
        engine.setAudioBackend(nullptr);
        return startHeadless(engine, session, options);
    }
    if (engine.audio().audible()) SoundBank::instance().addTo(engine.clips());
    if (!session.start()) return 1;
    const auto start = std::chrono::steady_clock::now();
    const int exitCode = app.run();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (session.raceRecorded()) printOutcome(session.outcome(), engine.time().time(), wall.count());
    else if (options.maxFrames >= 0 && app.framesRun() >= options.maxFrames) printStoppedEarly(options.maxFrames);
    return exitCode;
}

} // namespace hr
