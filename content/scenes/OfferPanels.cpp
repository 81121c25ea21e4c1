/*
 * Builds the pieces that the pause and result panels share: an unlock button with its price, the
 * notice for a missing video, and a captioned figure. Each function adds its nodes under the
 * caller's parent and returns the part the caller still has to wire up or fill in. Price and
 * figure texts start empty.
 */
#include "content/scenes/OfferPanels.h"

#include "content/art/NeonPalette.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PurchaseButton.h"
#include "game/data/PurchaseGrants.h"
#include "game/screens/RewardedVideoAdNotAvailablePanel.h"

namespace hr {

Button& addUnlockOffer(Node& parent, const std::string& name, const UiPlace& place, const std::string& caption,
                       std::string_view productId) {
    // The button's own caption stays empty because two separate labels, one at each end, take its
    // place.
    Button& button = addButton(parent, name, place, "", neon::withAlpha(neon::kMagenta, 0.9f));
    Node& node = button.node();
    // The 250 taken off is the left inset of 30, the price's 200 and its right inset of 20. On a
    // 660 wide button the caption runs from 30 to 440 and the price from 440 to 640, so a place
    // must be wider than 250.
    addLabel(node, "Caption", {{0, 0.5f}, {place.size.x - 250, place.size.y}, {30, 0}, {0, 0.5f}}, caption, 36,
             TextAlignment::MiddleLeft);
    auto& offer = node.addComponent<PurchaseButton>();
    offer.productId = std::string(productId);
    offer.priceText = &addLabel(node, "Price", {{1, 0.5f}, {200, place.size.y}, {-20, 0}, {1, 0.5f}}, "", 36,
                                TextAlignment::MiddleRight, neon::kWhiteHot);
    // The same id selects both the product to buy and the unlock to grant, which keeps the two in
    // step.
    offer.onPurchaseCompleted = PurchaseGrants::ForUnlock(productId);
    return button;
}

RewardedVideoAdNotAvailablePanel& addVideoNotAvailablePanel(Node& parent, const std::string& name, Node* inAppPanel) {
    Node& notice = addModal(parent, name, {900, 440});
    addLabel(notice, "Title", {{0.5f, 0.5f}, {820, 90}, {0, 140}}, "NO VIDEO RIGHT NOW", 56, TextAlignment::MiddleCenter,
             neon::kAmber);
    addLabel(notice, "Message", {{0.5f, 0.5f}, {820, 90}, {0, 30}}, "Please try again in a moment.", 36,
             TextAlignment::MiddleCenter, neon::kTextMuted);
    auto& panel = notice.addComponent<RewardedVideoAdNotAvailablePanel>();
    panel.getOkButton = &addButton(notice, "GetOkButton", {{0.5f, 0.5f}, {300, 110}, {0, -120}}, "OK", kPanelButtonColor);
    panel.getOkButton->backAction = true;
    // May be null, as for the pause panel, when there is no panel to open after OK.
    panel.inAppPanel = inAppPanel;
    notice.setActive(false);
    return panel;
}

// The position lies between the two labels: at y 220 the caption is centred on 270 and the value
// on 210. The value alone is returned, since the caption does not change.
Text& addFigure(Node& parent, const std::string& name, const std::string& caption, Vec2 position, Color valueColor,
                float valueSize) {
    addLabel(parent, name + "Caption", {{0.5f, 0.5f}, {360, 44}, {position.x, position.y + 50}}, caption, 30,
             TextAlignment::MiddleCenter, neon::kTextMuted);
    return addLabel(parent, name, {{0.5f, 0.5f}, {360, 80}, {position.x, position.y - 10}}, "", valueSize,
                    TextAlignment::MiddleCenter, valueColor);
}

} // namespace hr
