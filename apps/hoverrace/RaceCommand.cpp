#include "RaceCommand.h"

#include "content/Content.h"
#include "content/scenes/ControllerScene.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/store/DataDirectory.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameConstants.h"
#include "game/race/GamePlayManager.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace hr {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kLongestRace = 30 * 60; // simulated seconds before a stuck race is given up

const char* resultName(GameOverStatus status) {
    switch (status) {
    case GameOverStatus::Success: return "Success";
    case GameOverStatus::Failure: return "Failure";
    default: return "None";
    }
}

// Plays the part of the player the command stands in for: reads the objective, hands over to the autopilot.
class StandInDriver {
public:
    StandInDriver(Engine& engine, bool autopilot) : engine_(engine), autopilot_(autopilot) {}

    void beforeFrame() {
        engine_.input().setKey("G", false);
        Node* ok = engine_.scenes().findPath("ObjectivePanel/Content/Box/Ok-Button", false);
        if (ok) engine_.ui().click(*ok);
        const GamePlayManager* manager = GamePlayManager::Instance.get();
        if (autopilot_ && !handedOver_ && manager && manager->GamePlayBegun()) {
            engine_.input().setKey("G", true);
            handedOver_ = true;
        }
    }

private:
    Engine& engine_;
    bool autopilot_;
    bool handedOver_ = false;
};

void printResult(Engine& engine, int laps, double wallSeconds) {
    const double raceSeconds = engine.time().time();
    std::printf("result: %s\n", resultName(GameConstants::GameOverValue));
    std::printf("position: %d\n", GameConstants::wonPosition);
    std::printf("time: %s\n", GameConstants::timeElapsed.c_str());
    std::printf("laps: %d\n", laps);
    std::printf("coins: %d\n", GameConstants::collectedCoins);
    std::printf("race_seconds: %.2f\n", GameConstants::timeElapsedInSeconds);
    std::printf("wall_seconds: %.3f\n", wallSeconds);
    std::printf("sim_speed: %.1f\n", wallSeconds > 0 ? raceSeconds / wallSeconds : 0.0);
    std::fflush(stdout);
}

} // namespace

int runRace(const RaceOptions& options) {
    const std::filesystem::path dataDir = dataDirectory(options.dataDir);
    Log::setFile(dataDir / "hoverrace.log");
    EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engineOptions.settingsFile = dataDir / kSettingsFileName;
    Engine engine(engineOptions);
    auto controller = std::make_shared<ControllerSceneSettings>();
    controller->contentDir = contentDirectory();
    registerContent(engine, controller);
    createGameManager(engine);
    createSoundManager(engine);
    GameConstants::ResetGamePlayVariables();
    GameConstants::SelectedRegionIndex = options.region;
    GameConstants::SelectedLevelIndex = options.level;
    GameConstants::SelectedVehicleIndex = options.ship;
    if (!engine.scenes().loadNow(fmt::format("GamePlay_Region_{}", options.region))) return 1;

    std::unique_ptr<ScriptRunner> script;
    if (!options.script.empty()) script = std::make_unique<ScriptRunner>(engine, Script::load(options.script), kFrameTime);
    StandInDriver driver(engine, options.autopilot);
    int laps = 0;
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    while (engine.time().time() < kLongestRace && !engine.platform().quitRequested()) {
        if (options.maxFrames >= 0 && frames++ >= options.maxFrames) {
            std::printf("race: stopped after %ld frames, before the result\n", options.maxFrames);
            return 0;
        }
        if (script) {
            script->beforeFrame();
            if (script->failed()) {
                Log::error("{}", script->failure());
                return 1;
            }
        } else {
            driver.beforeFrame();
        }
        if (const GamePlayManager* manager = GamePlayManager::Instance.get()) laps = manager->Laps();
        engine.frame(kFrameTime);
        if (script) script->afterFrame();
        const Scene* active = engine.scenes().activeScene();
        if (active && active->name() == "GameOver" && (!script || script->finished())) break;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const Scene* active = engine.scenes().activeScene();
    if (!active || active->name() != "GameOver") {
        Log::error("race: the race did not reach the result scene (now in \"{}\")", active ? active->name() : "none");
        return 1;
    }
    printResult(engine, laps, wall.count());
    return 0;
}

} // namespace hr
