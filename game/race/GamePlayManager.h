#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/PostEffects.h"
#include "game/data/GameOverStatus.h"
#include "game/data/LevelRewards.h"
#include "game/data/Singleton.h"

#include <string>

namespace hr {

class Level;
class Node;

/// Drives one race: loads the level and the control scene, places the player's ship, plays the
/// cut-scene, starts the race when the countdown ends and records the result at the finish.
class GamePlayManager : public Singleton<GamePlayManager> {
public:
    Ref<hr::Level> _level;
    /// Race with testVehicleId and testLevelId instead of the player's selection.
    bool testMode = false;
    int testVehicleId = 1;
    int testLevelId = 1;
    /// The volume's effects, taken from `v` before the first frame; null when it lacks one.
    MotionBlurEffect* blur = nullptr;
    BloomEffect* glow = nullptr;
    Ref<PostEffects> v;
    /// Laps, objective and required position of each level.
    LevelRewards levelRewards;
    Ref<Node> levelsContainer;
    /// Seconds of game time between the player's finish and the result scene.
    float raceEndDelay = 3;
    /// True from the end of the countdown to the player's finish.
    bool gamePlayBegun = false;
    /// Raised when the race starts.
    Event<> onGamePlayBegun;
    Event<> onGamePlayBegun1;

    hr::Level* Level() const { return _level.get(); }
    bool GamePlayBegun() const { return gamePlayBegun; }
    /// The objective of the selected level (entry SelectedLevelIndex of the level rewards).
    const std::string& ObjectiveStatement() const;
    /// Laps of the selected level.
    int Laps() const;

    /// The countdown has ended: the race starts.
    void StartGamePlay();
    /// The player has finished (or pressed M): records the result and leaves for "GameOver".
    void RaceEnded();

    void onFirstFrame() override;
    void onFrame() override;

private:
    const Reward& SelectedReward() const;
    bool InstantiateLevel(int levelNumber);
    void LeaveForMainMenu();
    Sequence LoadController();
    void HandOverToLevel();
    void HideDrones();
    void SwitchEffects();
    GameOverStatus RaceOutcome(int position) const;
    void RecordResult();
    void HandOverToAutopilot();
    void HideControlPanel();
    Sequence Cleanups();
};

} // namespace hr
