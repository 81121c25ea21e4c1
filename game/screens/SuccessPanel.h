#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hr {

class Button;
class DoubleYourRewardPanel;
class Image;
class RewardPanel;
class RewardedVideoAdNotAvailablePanel;
class Text;

/// The result scene's panel for a won race. Its first showing records the win (won level, best
/// time, next level, race reward, all flushed before a button can be pressed) and shows an
/// interstitial; its buttons restart, go home, change ship or go on through the double-your-reward
/// step to the next level.
class SuccessPanel : public Component {
public:
    int _playedRegionIndex = 0;
    int _playedLevelIndex = 0;
    /// What the collect-gold video pays: the race reward once more (set when the race is recorded).
    int _doubleCashValue = 0;
    int _doubleCoinValue = 0;
    bool _collectedDoubleReward = false;
    int CashToAwardOnSuccess = 500;
    int GoldToAwardOnSuccess = 50;
    std::vector<Ref<Node>> FilledStars;
    Ref<Text> cashText;
    Ref<Text> doubleCashText;
    Ref<Text> goldText;
    Ref<Text> timeText;
    Ref<Text> bestTimeText;
    Ref<Text> PositionText;
    Ref<Text> currentXPLevelText;
    Ref<Image> XP_FillBarImg;
    Ref<Button> restartButton;
    Ref<Button> menuButton;
    Ref<Button> nextButton;
    Ref<Button> vehicleSelectionButton;
    Ref<Button> doubleRewardAdButton;
    Ref<Button> removeAdsButton;
    Ref<Button> proceedAnywayButton;
    Ref<Button> changeVehicleButton;
    Ref<Node> Ad_CollectGoldPanel;
    Ref<Node> RemoveAdPanel;
    Ref<hr::RewardPanel> rewardPanel;
    Ref<hr::DoubleYourRewardPanel> doubleYourRewardPanel;
    Ref<RewardedVideoAdNotAvailablePanel> adNotAvailablePanel;
    Ref<Node> unlockEverythingPanel;
    Ref<Node> selectRecomendedVehiclePanel;

    /// Offers the double-your-reward step, or the unlock-everything offer after a collect-gold press.
    void Proceed();
    void StartGamePlay();
    /// True once the race is recorded and saved: from the end of the panel's first frame.
    bool Recorded() const { return _recorded; }

    void onActivated() override;
    void onFirstFrame() override;

private:
    void BindButtons();
    void RecordWin();
    void KeepBestTime();
    void ShowResult();
    void OnRestart();
    void OnMenu();
    void OnNext();
    void OnChangeVehicle();
    void OnCollectGold();
    void PayCollectedGold();

    bool _recorded = false;
};

} // namespace hr
