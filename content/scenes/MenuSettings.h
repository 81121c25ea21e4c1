#pragma once
#include "game/menus/HyperLinkDetails.h"

#include <filesystem>
#include <string>
#include <vector>

namespace hr {

/// The web addresses the menus open: the rate-us page and the consent question's links.
struct MenuSettings {
    std::string rateUsUrl;
    std::vector<HyperLinkDetails> consentLinks;

    /// Reads content/data/menus.json; a missing or damaged file is logged and gives no addresses,
    /// so the buttons and links stay idle instead of opening something wrong.
    static MenuSettings load(const std::filesystem::path& file);
};

} // namespace hr
