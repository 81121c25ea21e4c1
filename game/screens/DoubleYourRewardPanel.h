#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;
class Image;
class RewardPanel;
class RewardedVideoAdNotAvailablePanel;
class Text;

/// The double-your-reward step before the next race: a wait, then a rewarded interstitial whose
/// completion pays twice the race reward once more; the cross declines and goes on.
class DoubleYourRewardPanel : public Component {
public:
    /// The automatic start of the ad is still due.
    bool _check = true;
    int _cashToDouble = 0;
    int _goldToDouble = 0;
    /// Seconds until the ad starts; set at the first activation and never reset.
    float _timeLeft = 0;
    Ref<Text> _successPanelCashText;
    Ref<Text> _successPanelGoldText;
    int waitTimeInSeconds = 10;
    Ref<Text> timerText;
    Ref<Image> timerBarImage;
    Ref<Button> collectRewardButton;
    Ref<Button> crossButton;
    Ref<hr::RewardPanel> rewardPanel;
    Ref<RewardedVideoAdNotAvailablePanel> videoNotAvailablePanel;
    Ref<Text> staringText;

    void InitValues(int cashToDouble, int goldToDouble, Ref<Text> cashText, Ref<Text> goldText);
    void StartGamePlay();

    void onCreated() override;
    void onFrame() override;

private:
    void CollectReward();
    void PayDoubleReward();
    void Decline();
};

} // namespace hr
