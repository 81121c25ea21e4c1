/*
 * Leaves the wanted store tab in GameConstants::StoreClickId, 1 for cash and 2 for gold, and on
 * back shows the panel last given to ActivePanel.
 */
#include "game/menus/TopCanvas.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/data/GameConstants.h"

namespace hr {

void TopCanvas::onActivated() { _cam = node().getComponentInParent<Camera>(true); }

void TopCanvas::OnClickStoreBtn() { GameConstants::StoreClickId = 1; }

void TopCanvas::OnClickCashBtn() { GameConstants::StoreClickId = 1; }

void TopCanvas::OnClickGoldBtn() { GameConstants::StoreClickId = 2; }

void TopCanvas::ActivePanel(Node& activePanel) { _activePanel = &activePanel; }

void TopCanvas::OnClickBackBtn() {
    // Until ActivePanel has been called, back does nothing.
    if (_activePanel) _activePanel->setActive(true);
}

} // namespace hr
