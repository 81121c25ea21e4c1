#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;
class Image;
class Text;

/// The result scene's panel for a lost race: pays a consolation reward (saved before a button can
/// be pressed), shows it with the position, and offers a restart, home and gold for a video. The
/// race selection stays on the lost level.
class FailurePanel : public Component {
public:
    int CashRewardOnFailure = 50;
    int GoldRewardOnFailure = 0;
    /// What one watched collect-gold video pays.
    static constexpr int GoldPerVideo = 10;
    Ref<Text> cashText;
    Ref<Text> goldText;
    /// Not written: the time of a lost race is not shown.
    Ref<Text> timeText;
    Ref<Text> positionText;
    Ref<Text> currentXPLevelText;
    Ref<Image> xp_FillBarImg;
    Ref<Button> restartButton;
    Ref<Button> menuButton;
    /// Opens the ship screen of the main menu, as the success panel's does.
    Ref<Button> vehicleSelectionButton;
    Ref<Button> removeAdsButton;
    Ref<Button> collectGoldButton;
    Ref<Node> Ad_CollectGoldPanel;
    Ref<Node> IAP_RemoveAdsPanel;
    Ref<Node> adNotAvailablePanel;

    bool Recorded() const { return _recorded; }

    void onActivated() override;
    void onFirstFrame() override;

private:
    void OnRestart();
    void OnMenu();
    void OnChangeVehicle();
    void OnCollectGold();

    bool _recorded = false;
};

} // namespace hr
