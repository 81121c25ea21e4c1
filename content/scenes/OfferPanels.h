#pragma once
#include "content/scenes/UiBuild.h"

#include <string>
#include <string_view>

namespace hr {

class Button;
class Node;
class RewardedVideoAdNotAvailablePanel;

/// A button that buys one of the shop's unlocks: its caption, the product's price beside it
/// ("Price"), and a purchase offer that grants the unlock once it is bought.
Button& addUnlockOffer(Node& parent, const std::string& name, const UiPlace& place, const std::string& caption,
                       std::string_view productId);

/// The "no video right now" notice under `parent`, inactive; its OK ("GetOkButton") closes it and,
/// when asked to, opens `inAppPanel`.
RewardedVideoAdNotAvailablePanel& addVideoNotAvailablePanel(Node& parent, const std::string& name, Node* inAppPanel);

/// A caption (small, muted) over a value (large) at the same place: a figure of a result panel.
Text& addFigure(Node& parent, const std::string& name, const std::string& caption, Vec2 position, Color valueColor,
                float valueSize = 60);

} // namespace hr
