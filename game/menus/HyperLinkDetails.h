#pragma once
#include <string>

namespace hr {

/// One named link of a text and the web address it opens.
struct HyperLinkDetails {
    std::string hyperlinkName;
    std::string hyperlinkURL;
};

} // namespace hr
