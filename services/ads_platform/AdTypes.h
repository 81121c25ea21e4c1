#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hr {

/// Where a banner sits on the screen; the numbering (0 to 6) is part of the ads service's contract.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// The position's name as log lines print it ("Bottom").
std::string_view adPositionName(AdPosition position);

enum class ScreenOrientation { Any, Portrait, Landscape };

/// A banner size; two sizes are the same size when kind, width, height and orientation match.
struct AdSize {
    enum class Kind { Standard, MediumRectangle, Smart, AnchoredAdaptive };
    /// Width meaning "as wide as the screen"; the service works out the pixels.
    static constexpr int FullWidth = -1;

    Kind kind = Kind::Standard;
    int width = 320;
    int height = 50;
    ScreenOrientation orientation = ScreenOrientation::Any;

    static AdSize Standard() { return {Kind::Standard, 320, 50, ScreenOrientation::Any}; }
    static AdSize MediumRectangle() { return {Kind::MediumRectangle, 300, 250, ScreenOrientation::Any}; }
    static AdSize Smart() { return {Kind::Smart, FullWidth, 0, ScreenOrientation::Any}; }
    /// Height 0: the service picks the adaptive height for the width and orientation.
    static AdSize AnchoredAdaptive(ScreenOrientation orientation, int width) {
        return {Kind::AnchoredAdaptive, width, 0, orientation};
    }

    bool operator==(const AdSize&) const = default;
};

/// One ad request; extras are passed to the service as text pairs ("npa" = "1").
struct AdRequest {
    std::map<std::string, std::string, std::less<>> extras;
};

struct AdError {
    std::string message;
};

/// Revenue reported for one impression, in micro-units of the currency.
struct AdRevenue {
    std::string currencyCode;
    std::int64_t value = 0;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdapterState { NotReady, Ready };

/// What the service reports when it has started: each mediation adapter by name, in its order.
struct AdsStartStatus {
    std::vector<std::pair<std::string, AdapterState>> adapters;
};

} // namespace hr
