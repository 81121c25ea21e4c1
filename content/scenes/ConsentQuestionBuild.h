#pragma once
#include "game/menus/HyperLinkDetails.h"

#include <vector>

namespace hr {

class Node;
class UserConsentManager;

/// Adds "TermsPanel" (hidden): the consent question with its policy links and its "AcceptButton"
/// and "DeclineButton", answered through the manager, which gets the panel as its TermsPanel.
Node& addConsentQuestion(Node& canvas, UserConsentManager& manager, const std::vector<HyperLinkDetails>& links);

} // namespace hr
