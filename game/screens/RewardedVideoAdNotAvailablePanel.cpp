/*
 * Handles the notice's single OK click: opens the purchase panel if _showIap is set and a panel is
 * assigned, then hides the notice in both cases.
 */
#include "game/screens/RewardedVideoAdNotAvailablePanel.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace hr {

void RewardedVideoAdNotAvailablePanel::onFirstFrame() {
    if (getOkButton) getOkButton->onClick->add(*this, [this] { OnClickOkButton(); });
}

void RewardedVideoAdNotAvailablePanel::OnClickOkButton() {
    if (_showIap) {
        Log::info("showing inapp");
        if (inAppPanel) inAppPanel->setActive(true);
    } else {
        Log::info("skipping inapp");
    }
    node().setActive(false);
}

} // namespace hr
