#pragma once
#include "services/ads_platform/AdTypes.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hr {

/// How the simulated network treats one ad unit.
struct AdUnitBehaviour {
    double fill = 1;        // chance that a load succeeds
    double loadSeconds = 1; // real seconds from the request to its answer
    double showFailure = 0; // chance that a loaded ad fails to show
};

/// fill: every load succeeds and every show works; nofill: no load succeeds; random: the file's chances.
enum class AdsMode { Random, Fill, NoFill };

/// The mode named "fill", "nofill" or "random"; nothing for any other text.
std::optional<AdsMode> parseAdsMode(std::string_view text);

/// Tuning of the simulated ads network, from the "service" object of content/data/ads.json.
struct SimulatedAdsConfig {
    std::uint64_t seed = 1;
    double startSeconds = 0.5;
    AdsStartStatus startStatus;
    AdUnitBehaviour defaultUnit;
    std::map<std::string, AdUnitBehaviour, std::less<>> units;
    double interstitialCloseSeconds = 3; // before the close control of an interstitial works
    double rewardedVideoSeconds = 8;     // a rewarded video earns its reward once played this long
    AdReward reward{"coins", 1};
    AdsMode mode = AdsMode::Random;

    const AdUnitBehaviour& behaviourOf(std::string_view adUnitId) const;

    /// Reads the file; a missing or damaged file is logged and gives the defaults above.
    static SimulatedAdsConfig load(const std::filesystem::path& adsFile);
};

} // namespace hr
