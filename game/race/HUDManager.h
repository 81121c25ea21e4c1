#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string_view>
#include <vector>

namespace hr {

class DistanceTracker;
class Text;

/// The race position display: ranks the player's progress against the AI ships and shows the
/// wrong-way notice, ten times a second of game time while the race runs.
class HUDManager : public Component {
public:
    inline static Ref<HUDManager> instance;

    /// True while the wrong-way notice is shown.
    bool IsInWrongWay = false;
    /// The notice line.
    Ref<Text> infoText;
    /// The player's progress along the track; set by the control manager.
    Ref<DistanceTracker> playerShip;
    /// The visible body of the player's ship; its forward axis is the player's heading.
    Ref<Node> playerBody;
    /// One tracker per AI ship, in the level's order.
    std::vector<Ref<DistanceTracker>> aiShips;
    float playerDistance = 0;
    int maxPos = 0;
    int racePosition = 0;
    int oldRacePos = 0;
    bool vwVisible = false;

    /// The player's race position, 1 = first (0 before the first check).
    int PlayerPosition() const { return racePosition; }
    /// Ranks the player at once, between the checks: at the finish the position is the one of that
    /// physics step, not of the last check.
    void RankNow();
    void Init(std::vector<Ref<DistanceTracker>> ships);
    /// Starts one more position check and wrong-way check.
    void StartChecks();
    /// The ship may start: clears the notice line later and starts the checks.
    void ShowStart();
    void HideInfo();

    /// "ST", "ND", "RD" for 1, 2, 3 and "TH" for every other position.
    static std::string_view OrdinalSuffix(int position);

    void onCreated() override;
    void onActivated() override;
    void onDeactivated() override;
    void onFirstFrame() override;

private:
    Sequence TakePlayerBody();
    Sequence PositionCheck();
    Sequence WrongWayCheck();
    void RankPlayer();
    void ShowPosition();
    bool HeadingAgainstTrack() const;
    void ShowWrongWay(bool wrongWay);
};

} // namespace hr
