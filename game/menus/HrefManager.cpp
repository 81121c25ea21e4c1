/*
 * Listens for link clicks on its object's text and looks each clicked name up in the link table to
 * find the address to open.
 */
#include "game/menus/HrefManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/menus/LinkOpener.h"

#include <algorithm>

namespace hr {

void HrefManager::onCreated() {
    // Without a text here nothing subscribes, leaving direct calls to OnClick.
    if (Text* text = node().getComponent<Text>()) {
        text->onLinkClicked.add(*this, [this](const std::string& name) { OnClick(name); });
    }
}

void HrefManager::OnClick(const std::string& hrefName) {
    Log::info("Click on the {}", hrefName);
    // Case counts: with only "terms" listed, "Terms" finds nothing.
    const auto link = std::find_if(hyperLinkDetails.begin(), hyperLinkDetails.end(),
                                   [&hrefName](const HyperLinkDetails& details) { return details.hyperlinkName == hrefName; });
    if (link != hyperLinkDetails.end()) openLink(engine(), linkOpener.get(), link->hyperlinkURL);
}

} // namespace hr
