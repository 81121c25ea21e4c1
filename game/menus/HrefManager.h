#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/HyperLinkDetails.h"

#include <string>
#include <vector>

namespace hr {

class LinkOpener;

/// Opens the web address of a named link of the text on its object when the link is clicked.
class HrefManager : public Component {
public:
    std::vector<HyperLinkDetails> hyperLinkDetails;
    Ref<LinkOpener> linkOpener; // says what became of the address; none opens it unannounced

    /// Opens the first link of that exact name; an unknown name is only logged.
    void OnClick(const std::string& hrefName);

    void onCreated() override;
};

} // namespace hr
