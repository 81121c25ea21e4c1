/*
 * Plays the ad objects of the simulated service. A load or show asks the shared network at once
 * whether it succeeds, but the outcome reaches the game later, as an event queued on that network.
 * A successful full-screen show also hands the network a FullScreenAd whose callbacks queue the
 * reward and closing events when the showing gets that far. Queued work holds the ad objects
 * weakly, so each object must be owned by a shared_ptr, and its owner has to keep it for as long
 * as it wants events.
 */
#include "services/ads_platform/SimulatedAdObjects.h"

namespace hr {
namespace {

/// Queues `deliver` for the object, skipped when the object is gone by then.
template <class Object, class Deliver>
void answer(SimulatedAdsNetwork& network, const std::shared_ptr<Object>& object, double seconds, Deliver deliver) {
    network.after(seconds, [weak = std::weak_ptr<Object>(object), deliver = std::move(deliver)]() mutable {
        // The locked pointer holds the object for the whole delivery, so a handler may drop the
        // last outside reference to it.
        if (auto alive = weak.lock()) deliver(*alive);
    });
}

/// What a showing runs when it ends (or its video is watched): queues `deliver` for the object. It
/// holds the network and the object weakly: the network keeps it in its own queue while no
/// presenter plays the ad, and strong holds there would keep the network alive for ever.
template <class Object, class Deliver>
std::function<void()> answerLater(const std::shared_ptr<SimulatedAdsNetwork>& network,
                                  const std::shared_ptr<Object>& object, Deliver deliver) {
    return [network = std::weak_ptr<SimulatedAdsNetwork>(network), object = std::weak_ptr<Object>(object),
            deliver = std::move(deliver)] {
        const auto liveNetwork = network.lock();
        const auto liveObject = object.lock();
        // Even with no delay the event goes through the network's queue, so it is not raised from
        // inside the presenter's call. `deliver` is copied, which leaves the function callable
        // again.
        if (liveNetwork && liveObject) answer(*liveNetwork, liveObject, 0, deliver);
    };
}

/// The events that tell a full-screen ad is up: opening, the impression and its revenue.
template <class Object>
void announceShowing(Object& ad, Event<>& opened) {
    // The event is passed in because the ad kinds name it differently: `opening` on some,
    // `presented` on others.
    opened.invoke();
    ad.impressionRecorded.invoke();
    ad.paid.invoke(SimulatedAdsNetwork::impressionValue());
}

const AdError busyError{"Another full-screen ad is already showing"};

} // namespace

// The id is taken through the member `network_`, as the parameter has been moved from by then;
// `network_` must therefore stay declared before `bannerId_` in the class.
SimulatedBanner::SimulatedBanner(std::shared_ptr<SimulatedAdsNetwork> network, std::string adUnitId, AdSize size,
                                 AdPosition position)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)), size_(size), position_(position),
      bannerId_(network_->nextBannerId()) {}

void SimulatedBanner::load(const AdRequest&) {
    if (destroyed_) return;
    // The result is settled now and captured; only its delivery waits for the load time.
    std::optional<AdError> failure = network_->rollLoad(adUnitId_);
    answer(*network_, shared_from_this(), network_->loadSeconds(adUnitId_), [failure](SimulatedBanner& banner) {
        // The banner may have been destroyed while the answer was queued; it then stays silent.
        if (banner.destroyed_) return;
        banner.loaded_ = !failure;
        // A banner view comes on screen by itself once it has content.
        banner.visible_ = banner.loaded_;
        // Drawn before the events, so a handler that hides or destroys the banner has the last
        // word. After a failed reload this takes down content from an earlier load.
        banner.redraw();
        if (failure) {
            banner.failedToLoad.invoke(*failure);
            return;
        }
        banner.loaded.invoke();
        banner.paid.invoke(SimulatedAdsNetwork::impressionValue());
    });
}

// Before a successful load this only records the wish, and redraw keeps the strip hidden.
void SimulatedBanner::show() {
    visible_ = true;
    redraw();
}

void SimulatedBanner::hide() {
    visible_ = false;
    redraw();
}

// Final: nothing here clears `destroyed_`, so later loads return at once and a later show draws
// nothing.
void SimulatedBanner::destroy() {
    destroyed_ = true;
    loaded_ = false;
    redraw();
}

void SimulatedBanner::setPosition(AdPosition position) {
    position_ = position;
    redraw();
}

// Every change of state ends here, where the flags together decide between showing and hiding.
// Without a presenter nothing is drawn, but the flags are kept and count at the next redraw.
void SimulatedBanner::redraw() {
    AdPresenter* presenter = network_->presenter();
    if (!presenter) return;
    if (visible_ && loaded_ && !destroyed_) presenter->showBanner(bannerId_, adUnitId_, size_, position_);
    else presenter->hideBanner(bannerId_);
}

SimulatedInterstitial::SimulatedInterstitial(std::shared_ptr<SimulatedAdsNetwork> network, std::string adUnitId)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {}

// A previously loaded ad stays ready until the answer arrives; a failed answer then clears it.
void SimulatedInterstitial::load(const AdRequest&) {
    if (destroyed_) return;
    std::optional<AdError> failure = network_->rollLoad(adUnitId_);
    answer(*network_, shared_from_this(), network_->loadSeconds(adUnitId_), [failure](SimulatedInterstitial& ad) {
        if (ad.destroyed_) return;
        ad.loaded_ = !failure;
        if (failure) ad.failedToLoad.invoke(*failure);
        else ad.loaded.invoke();
    });
}

void SimulatedInterstitial::show() {
    if (destroyed_) return;
    // The network is asked only for a loaded ad; an unloaded one fails with its own message.
    std::optional<AdError> failure =
        loaded_ ? network_->rollShow(adUnitId_) : std::optional<AdError>(AdError{"The ad is not loaded"});
    // Cleared whatever the outcome, so even a failed show uses up the ad and a new load is needed.
    loaded_ = false;
    auto self = shared_from_this();
    if (!failure) {
        FullScreenAd ad{FullScreenAdKind::Interstitial, adUnitId_, network_->config().interstitialCloseSeconds, 0, {},
                        answerLater(network_, self, [](SimulatedInterstitial& shown) { shown.closed.invoke(); })};
        // The network can refuse the ad, which turns the show into a failure reported below
        // through the same queue.
        if (!network_->present(std::move(ad))) failure = busyError;
    }
    answer(*network_, self, 0, [failure](SimulatedInterstitial& shown) {
        if (failure) shown.failedToShow.invoke(*failure);
        else announceShowing(shown, shown.opening);
    });
}

SimulatedRewarded::SimulatedRewarded(std::shared_ptr<SimulatedAdsNetwork> network, std::string adUnitId)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {}

void SimulatedRewarded::load(const AdRequest&) {
    std::optional<AdError> failure = network_->rollLoad(adUnitId_);
    answer(*network_, shared_from_this(), network_->loadSeconds(adUnitId_), [failure](SimulatedRewarded& ad) {
        ad.loaded_ = !failure;
        if (failure) ad.failedToLoad.invoke(*failure);
        else ad.loaded.invoke();
    });
}

// Reward and closing are reported separately: a viewer who closes before the video ends causes
// `closed` but no `earnedReward`.
void SimulatedRewarded::show() {
    std::optional<AdError> failure =
        loaded_ ? network_->rollShow(adUnitId_) : std::optional<AdError>(AdError{"The ad is not loaded"});
    loaded_ = false;
    auto self = shared_from_this();
    if (!failure) {
        // Copied at the time of the show, so the viewer earns the reward that was configured then.
        const AdReward reward = network_->config().reward;
        // The 0 lets the viewer close from the start; the video length decides only when the
        // reward is earned.
        FullScreenAd ad{FullScreenAdKind::Rewarded, adUnitId_, 0, network_->config().rewardedVideoSeconds,
                        answerLater(network_, self,
                                    [reward](SimulatedRewarded& shown) { shown.earnedReward.invoke(reward); }),
                        answerLater(network_, self, [](SimulatedRewarded& shown) { shown.closed.invoke(); })};
        if (!network_->present(std::move(ad))) failure = busyError;
    }
    answer(*network_, self, 0, [failure](SimulatedRewarded& shown) {
        if (failure) shown.failedToShow.invoke(*failure);
        else announceShowing(shown, shown.opening);
    });
}

SimulatedRewardedInterstitial::SimulatedRewardedInterstitial(std::shared_ptr<SimulatedAdsNetwork> network,
                                                             std::string adUnitId)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {}

// Each object allows one attempt. There is no load step here, so a second call, even after a
// failed first one, reports that the ad has already been shown.
void SimulatedRewardedInterstitial::show(std::function<void(const AdReward&)> onEarnedReward) {
    std::optional<AdError> failure =
        shown_ ? std::optional<AdError>(AdError{"The ad has already been shown"}) : network_->rollShow(adUnitId_);
    shown_ = true;
    auto self = shared_from_this();
    if (!failure) {
        const AdReward reward = network_->config().reward;
        FullScreenAd ad{FullScreenAdKind::RewardedInterstitial, adUnitId_, 0,
                        network_->config().rewardedVideoSeconds,
                        answerLater(network_, self,
                                    [reward, onEarnedReward = std::move(onEarnedReward)](SimulatedRewardedInterstitial&) {
                                        // Runs only if the video was watched to its end; on a
                                        // failed show the callback is never called. An empty
                                        // callback is accepted.
                                        if (onEarnedReward) onEarnedReward(reward);
                                    }),
                        answerLater(network_, self,
                                    [](SimulatedRewardedInterstitial& shown) { shown.dismissed.invoke(); })};
        if (!network_->present(std::move(ad))) failure = busyError;
    }
    answer(*network_, self, 0, [failure](SimulatedRewardedInterstitial& shown) {
        if (failure) shown.failedToPresent.invoke(*failure);
        else announceShowing(shown, shown.presented);
    });
}

SimulatedAppOpenAd::SimulatedAppOpenAd(std::shared_ptr<SimulatedAdsNetwork> network, std::string adUnitId)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)) {}

void SimulatedAppOpenAd::show() {
    std::optional<AdError> failure =
        shown_ ? std::optional<AdError>(AdError{"The ad has already been shown"}) : network_->rollShow(adUnitId_);
    shown_ = true;
    auto self = shared_from_this();
    if (!failure) {
        // Both times are 0 and there is no watched callback: the ad can be closed at once and
        // earns nothing.
        FullScreenAd ad{FullScreenAdKind::AppOpen, adUnitId_, 0, 0, {},
                        answerLater(network_, self, [](SimulatedAppOpenAd& shown) { shown.dismissed.invoke(); })};
        if (!network_->present(std::move(ad))) failure = busyError;
    }
    // Queued after the attempt to present, so a refusal and a successful opening both reach the
    // game after show has returned, never both for one call.
    answer(*network_, self, 0, [failure](SimulatedAppOpenAd& shown) {
        if (failure) shown.failedToPresent.invoke(*failure);
        else announceShowing(shown, shown.presented);
    });
}

} // namespace hr
