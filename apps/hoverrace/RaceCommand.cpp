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
#include "engine/store/SettingsStore.h"
#include "game/data/GameOverStatus.h"
#include "game/replay/InputPlayback.h"
#include "game/replay/InputRecorder.h"
#include "game/replay/ReplayFile.h"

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
    std::unique_ptr<InputPlayback> playback;
    if (options.replay) playback = std::make_unique<InputPlayback>(engine, *options.replay);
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
        session.frame(playback ? playback->playFrame(kFrameTime) : kFrameTime);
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
    engine.setAudioBackend(OpenAlBackend::open(SoundDevice::Heard));
    if (engine.audio().audible()) SoundBank::prepareInBackground();
}

WindowOptions windowOptions(RaceSession& session, const RaceOptions& options) {
    WindowOptions window;
    window.sound = false; // open already
    window.width = options.window.width;
    window.height = options.window.height;
    window.fullscreen = options.window.fullscreen;
    window.renderQuality = options.window.quality;
    window.frameTime = options.window.frameTime;
    window.fonts = findUiFonts();
    window.script = options.script;
    window.maxFrames = options.maxFrames;
    if (options.window.screenshotAt) {
        window.screenshotAt = TimedScreenshot{options.window.screenshotAt->first, options.window.screenshotAt->second,
                                              options.script.empty()};
    }
    window.beforeFrame = [&session](float seconds) { session.beforeFrame(seconds); };
    window.afterFrame = [&session] { session.afterFrame(); };
    return window;
}

int raceInAWindowOrNot(Engine& engine, RaceSession& session, const RaceOptions& options) {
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

// With no script to play the player's part, the run closes the objective panel itself.
bool standsIn(const RaceOptions& options) { return options.closeObjectivePanel && options.script.empty(); }

RecordedOutcome recordedOutcome(const RaceOutcome& outcome) {
    return {resultName(outcome.status), outcome.position, outcome.time};
}

std::string describe(const RecordedOutcome& outcome) {
    return outcome.result + ", position " + std::to_string(outcome.position) + ", " + outcome.time;
}

// A replay is only worth keeping if it ends as the race did: anything else is reported.
int checkReplay(const RecordedRace& replay, const RaceSession& session) {
    if (!session.raceRecorded()) return 1;
    const RecordedOutcome replayed = recordedOutcome(session.outcome());
    if (!replay.outcome) {
        std::printf("replay: the recording stopped before its result; the replay came to %s\n", describe(replayed).c_str());
        return 0;
    }
    if (replayed == *replay.outcome) {
        std::printf("replay: the same result as recorded\n");
        return 0;
    }
    std::printf("replay: recorded %s, replayed %s\n", describe(*replay.outcome).c_str(), describe(replayed).c_str());
    return 1;
}

// A recorder that starts on the engine's settings as they were loaded, before anything of the run
// has touched them, so a replay starts from the same ones.
struct RaceRecording {
    RaceRecording(Engine& engine, const RaceOptions& options) : recorder(engine, race) {
        race.region = options.region;
        race.level = options.level;
        race.ship = options.ship;
        race.seed = options.seed;
        race.throughMenus = options.throughMenus;
        race.autopilot = options.autopilot;
        race.standIn = standsIn(options);
        race.adsMode = options.adsMode;
        race.purchasesMode = options.purchasesMode;
    }

    void save(const RaceSession& session, const std::filesystem::path& file) {
        if (session.raceRecorded()) race.outcome = recordedOutcome(session.outcome());
        std::string error;
        if (ReplayFile::Write(race, file, error)) Log::info("The race is recorded in {}", file.string());
        else Log::error("The race could not be recorded: {}", error);
    }

    RecordedRace race;
    InputRecorder recorder;
};

} // namespace

int runRace(const RaceOptions& options) {
    GameSetup setup{options.seed, dataDirectory(options.dataDir), options.adsMode, options.purchasesMode,
                    !options.throughMenus};
    setup.savesNothing = options.replay != nullptr;
    Engine engine(prepareGameRun(setup));
    if (options.replay) engine.settings().replaceAll(options.replay->settings);
    std::unique_ptr<RaceRecording> recording;
    if (!options.recordFile.empty()) recording = std::make_unique<RaceRecording>(engine, options);
    if (!setUpGame(engine, setup)) return 1;

    RaceSession session(engine, RaceSetup{options.region, options.level, options.ship, options.autopilot, standsIn(options),
                                          options.throughMenus});
    if (recording) session.recordInto(&recording->recorder);
    const int exitCode = raceInAWindowOrNot(engine, session, options);
    if (recording) recording->save(session, options.recordFile);
    if (options.replay && exitCode == 0) return checkReplay(*options.replay, session);
    return exitCode;
}

} // namespace hr
