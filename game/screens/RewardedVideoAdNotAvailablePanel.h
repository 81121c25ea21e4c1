#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;

/// Tells the player that no rewarded video is ready; on OK it closes and, when asked to, opens
/// the in-app purchase panel.
class RewardedVideoAdNotAvailablePanel : public Component {
public:
    /// Open inAppPanel on OK; kept between showings.
    bool _showIap = false;
    Ref<Button> getOkButton;
    Ref<Node> inAppPanel;

    void Init(bool showIAP) { _showIap = showIAP; }
    void OnClickOkButton();

    void onFirstFrame() override;
};

} // namespace hr
