#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;

/// The race's pause panel, opened from the control screen's pause button: while it is open game
/// time stands still and every sound is muted. It resumes, restarts the level, goes home, offers
/// ad removal, and skips the level for a rewarded video.
class PausePanel : public Component {
public:
    Ref<Button> HomeBtn;
    Ref<Button> RestartBtn;
    Ref<Button> ResumeBtn;
    Ref<Button> RemoveAdsBtn;
    Ref<Button> SkipLevelBtn;
    Ref<Node> RewardedVideoNotAvailablePanel;

    /// Mutes every sound, stops game time and hides the offers already bought.
    void Mute();
    /// Unmutes every sound and lets game time run again.
    void UnMute();

    void onActivated() override;
    void onDeactivated() override;
    void onFirstFrame() override;

private:
    void OnHome();
    void OnRestart();
    void OnResume();
    void OnSkipLevel();
    void SkipLevel();
    void ApplyPurchaseCheck();
};

} // namespace hr
