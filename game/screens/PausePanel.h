#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;

/// The race's pause panel, opened from the control screen's pause button. Field-only for now:
/// the race screens open it; muting, time freeze and its buttons come with the panel's own work.
class PausePanel : public Component {
public:
    Ref<Button> HomeBtn;
    Ref<Button> RestartBtn;
    Ref<Button> ResumeBtn;
    Ref<Button> RemoveAdsBtn;
    Ref<Button> SkipLevelBtn;
    Ref<Node> RewardedVideoNotAvailablePanel;
};

} // namespace hr
