#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace hr {

struct AdsShowcaseOptions {
    std::string adsMode; // "fill", "nofill", "random"; empty keeps the file's network
    std::uint64_t seed = 1;
    std::filesystem::path script;
    long maxFrames = -1;
    bool headless = true;
};

/// Opens the ads test scene: a rewarded video and an interstitial behind two buttons.
int runAdsShowcase(const AdsShowcaseOptions& options);

} // namespace hr
