/*
 * Holds the parts of the clock and platform services that need more than a one-line setter,
 * including the check a web address must pass before it reaches the opener.
 */
#include "engine/core/Platform.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace hr {

// Also fixes a running clock: it stops at the present time plus the step.
void UtcClock::advance(std::chrono::system_clock::duration by) { fixed_ = now() + by; }

void Platform::setScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

bool isWebAddress(std::string_view url) {
    const bool schemeOk = url.starts_with("https://") || url.starts_with("http://");
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
    });
    const auto host = url.find("://") + 3;
    return schemeOk && clean && url.size() > host;
}

bool Platform::openUrl(std::string_view url) {
    if (!isWebAddress(url)) {
        Log::warn("Not opening \"{}\": only http and https addresses are opened", url);
        return false;
    }
    if (!urlOpener_) {
        Log::info("Would open {} (no browser here)", url);
        return false;
    }
    return urlOpener_(std::string(url));
}

} // namespace hr
