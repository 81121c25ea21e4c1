#pragma once
#include "engine/core/Platform.h"
#include "engine/core/Ref.h"
#include "game/ads/MainThreadQueue.h"
#include "services/ads_platform/AdsPlatform.h"

namespace hr {

class Node;

/// What the ad managers share with the facade that owns them.
struct AdsContext {
    AdsPlatform& platform;
    MainThreadQueue& queue;
    const UtcClock& clock;
    /// The facade's loading overlay, shown behind an app-open ad.
    const Ref<Node>& loadingScreen;
};

/// A request carrying the consent switch: "npa" is "0" with consent to personalised ads, "1" without.
AdRequest CreateConsentAdRequest();

} // namespace hr
