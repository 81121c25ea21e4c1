#pragma once
#include "content/MenuStandIn.h"
#include "engine/core/Ref.h"
#include "game/data/GameOverStatus.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hr {

class Engine;
class Node;
class InputRecorder;
class ScriptRunner;

/// Which race to run and who drives.
struct RaceSetup {
    int region = 1;
    int level = 1;
    int ship = 1;
    /// Hand the ship to the autopilot (the G key) once the race starts.
    bool autopilot = false;
    /// Stand in for the player on ads and the objective panel; off when a script does it.
    bool closeObjectivePanel = true;
    /// Start from the game's first scene (the consent question) and reach the race through the
    /// menus; the stand-in then also plays the first-start path there.
    bool throughMenus = false;
};

/// What a race came to.
struct RaceOutcome {
    bool reachedResult = false;
    GameOverStatus status = GameOverStatus::None;
    int position = 0;
    std::string time;
    float raceSeconds = 0;
    int laps = 0;
    int coins = 0;
    /// Each opponent's progress along the route when the player finished, as a share of the race.
    std::vector<float> opponentShares;
    /// The result panel has recorded the race (and saved it); the figures below are from then.
    bool recorded = false;
    int cash = 0;
    int gold = 0;
    /// The level's best time in the settings store, seconds; 0 when it has none.
    float bestTime = 0;
};

/// Runs one race on an engine whose content is registered: from the gameplay scene to "GameOver".
class RaceSession {
public:
    RaceSession(Engine& engine, const RaceSetup& setup);

    /// Loads the region's gameplay scene, or the first scene when going through the menus; false
    /// (with a log line) for a scene that does not exist.
    bool start();
    /// The stand-in player's part before a frame of `seconds` (and its recording, once the input
    /// is complete) and the race's bookkeeping after it.
    void beforeFrame(float seconds);
    void afterFrame();
    /// One whole frame of the race: beforeFrame, the engine's frame, afterFrame.
    void frame(float seconds);
    bool atResult() const;
    /// The result panel's first frame has run: the race is paid and saved.
    bool raceRecorded() const { return outcome_.recorded; }
    /// Records every frame's input from now on (see InputRecorder); null stops recording.
    void recordInto(InputRecorder* recorder) { recorder_ = recorder; }
    RaceOutcome outcome() const { return outcome_; }

private:
    void standInForThePlayer();
    void closeFullScreenAd();
    void noteTheFinish();
    void noteTheRecord();

    Engine& engine_;
    RaceSetup setup_;
    InputRecorder* recorder_ = nullptr;
    Ref<Node> okButton_; // the objective panel's, found once
    Ref<Node> adCloseButton_;
    bool handedOver_ = false;
    bool releaseAutopilotKey_ = false;
    bool finishNoted_ = false;
    RaceOutcome outcome_;
    MenuStandIn menus_;
};

} // namespace hr
