#include "services/ads_platform/SimulatedAdsPlatform.h"

#include "engine/core/Log.h"
#include "services/ads_platform/SimulatedAdObjects.h"
#include "services/ads_platform/SimulatedAdsNetwork.h"

namespace hr {

// The network must be owned by a shared_ptr, since present and weakNetwork take weak pointers to
// it.
SimulatedAdsPlatform::SimulatedAdsPlatform(SimulatedAdsConfig config)
    : network_(std::make_shared<SimulatedAdsNetwork>(std::move(config))) {}

// Ad objects still held by the game keep the network; they must not draw through a gone presenter.
SimulatedAdsPlatform::~SimulatedAdsPlatform() { network_->setPresenter(nullptr); }

AdsMode SimulatedAdsPlatform::mode() const { return network_->mode(); }

void SimulatedAdsPlatform::setMode(AdsMode mode) { network_->setMode(mode); }

bool SimulatedAdsPlatform::applyMode(std::string_view modeName) {
    std::optional<AdsMode> mode = parseAdsMode(modeName);
    if (!mode) {
        Log::error("Simulated ads: unknown ads mode \"{}\" (use fill, nofill or random); keeping the current one",
                   modeName);
        return false;
    }
    setMode(*mode);
    return true;
}

// The pointer is not owned: the presenter must stay alive until it is replaced here or the
// platform is destroyed.
void SimulatedAdsPlatform::setPresenter(AdPresenter* presenter) { network_->setPresenter(presenter); }

// The simulated network shows the same ads with or without consent.
void SimulatedAdsPlatform::setVideoNetworkConsent(std::string_view, bool) {}

void SimulatedAdsPlatform::start(StartCompletion onStarted) {
    // Answers wait in the network's own queue, so they hold it weakly (else it could never be freed).
    network_->after(network_->config().startSeconds, [network = weakNetwork(), onStarted = std::move(onStarted)] {
        const auto live = network.lock();
        if (live && onStarted) onStarted(live->config().startStatus);
    });
}

std::shared_ptr<PlatformBanner> SimulatedAdsPlatform::createBanner(std::string_view adUnitId, AdSize size,
                                                                   AdPosition position) {
    return std::make_shared<SimulatedBanner>(network_, std::string(adUnitId), size, position);
}

std::shared_ptr<PlatformInterstitial> SimulatedAdsPlatform::createInterstitial(std::string_view adUnitId) {
    return std::make_shared<SimulatedInterstitial>(network_, std::string(adUnitId));
}

std::shared_ptr<PlatformRewarded> SimulatedAdsPlatform::createRewarded(std::string_view adUnitId) {
    return std::make_shared<SimulatedRewarded>(network_, std::string(adUnitId));
}

// An ad the platform hands over through a completion once loaded: the load's answer waits its turn
// in the network's queue, which it holds weakly, like the start's.
template <class Ad, class Completion>
void SimulatedAdsPlatform::loadThenHandOver(std::string_view adUnitId, Completion onLoaded) {
    std::optional<AdError> failure = network_->rollLoad(adUnitId);
    network_->after(network_->loadSeconds(adUnitId),
                    [network = weakNetwork(), id = std::string(adUnitId), failure, onLoaded = std::move(onLoaded)] {
                        const auto live = network.lock();
                        if (!live) return;
                        if (failure) onLoaded(nullptr, &*failure);
                        else onLoaded(std::make_shared<Ad>(live, id), nullptr);
                    });
}

void SimulatedAdsPlatform::loadRewardedInterstitial(std::string_view adUnitId, const AdRequest&,
                                                    RewardedInterstitialCompletion onLoaded) {
    loadThenHandOver<SimulatedRewardedInterstitial>(adUnitId, std::move(onLoaded));
}

void SimulatedAdsPlatform::loadAppOpenAd(std::string_view adUnitId, ScreenOrientation, const AdRequest&,
                                         AppOpenCompletion onLoaded) {
    loadThenHandOver<SimulatedAppOpenAd>(adUnitId, std::move(onLoaded));
}

// realSeconds is a point in time, not the length of a frame: a call with 10.0 and then one with
// 10.5 hands out in the second what fell due in between.
void SimulatedAdsPlatform::deliverDueEvents(double realSeconds) { network_->deliverDue(realSeconds); }

} // namespace hr
