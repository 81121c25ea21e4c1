/*
 * Runs the simulated service on a clock that moves only in deliverDue: after queues an answer, and
 * deliverDue hands it out once its time has come. The load and show rolls decide failures by mode
 * or by chance, and present admits one full-screen ad at a time.
 */
#include "services/ads_platform/SimulatedAdsNetwork.h"

#include <algorithm>

namespace hr {

// The wait counts from the time of the last deliverDue: with now_ at 10, a wait of 0.5 is due at
// 10.5. A negative wait counts as 0.
void SimulatedAdsNetwork::after(double seconds, std::function<void()> answer) {
    answers_.push_back({now_ + std::max(0.0, seconds), nextOrder_++, std::move(answer)});
}

void SimulatedAdsNetwork::deliverDue(double realSeconds) {
    now_ = realSeconds;
    const std::uint64_t queuedBefore = nextOrder_;
    // Due answers leave the queue before the first one runs, since an answer may call after and so
    // grow answers_.
    std::vector<Answer> due;
    std::erase_if(answers_, [&](Answer& answer) {
        if (answer.due > now_ || answer.order >= queuedBefore) return false;
        due.push_back(std::move(answer));
        return true;
    });
    std::sort(due.begin(), due.end(),
              [](const Answer& a, const Answer& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Answer& answer : due) answer.deliver();
}

std::optional<AdError> SimulatedAdsNetwork::rollLoad(std::string_view adUnitId) {
    if (adUnitId.empty()) return AdError{"Invalid ad unit id: the id is empty"};
    switch (config_.mode) {
    case AdsMode::Fill: return std::nullopt;
    case AdsMode::NoFill: return AdError{"No fill"};
    case AdsMode::Random: break;
    }
    // Only Random draws a number, so the fixed modes leave the seeded sequence where it was.
    if (random_.value() < config_.behaviourOf(adUnitId).fill) return std::nullopt;
    return AdError{"No fill"};
}

std::optional<AdError> SimulatedAdsNetwork::rollShow(std::string_view adUnitId) {
    if (config_.mode != AdsMode::Random) return std::nullopt;
    if (random_.value() < config_.behaviourOf(adUnitId).showFailure) return AdError{"The ad could not be shown"};
    return std::nullopt;
}

bool SimulatedAdsNetwork::present(FullScreenAd ad) {
    if (fullScreenUp_) return false;
    fullScreenUp_ = true;
    // The next full-screen ad may come up once this one has closed, whoever closes it.
    ad.closed = [network = weak_from_this(), closed = std::move(ad.closed)] {
        // Cleared before closed runs, so that callback can present the next ad at once.
        if (auto alive = network.lock()) alive->fullScreenUp_ = false;
        if (closed) closed();
    };
    // The presenter has to run closed in the end; until then each further present returns false.
    if (presenter_) presenter_->present(std::move(ad));
    else playWithoutPresenter(std::move(ad));
    return true;
}

void SimulatedAdsNetwork::playWithoutPresenter(FullScreenAd ad) {
    const double length = std::max(ad.closeAfterSeconds, ad.videoSeconds);
    // Queued before closed: when both are due at 8 seconds, the lower order makes watchedToEnd run
    // first.
    if (ad.watchedToEnd) after(ad.videoSeconds, std::move(ad.watchedToEnd));
    after(length, std::move(ad.closed));
}

} // namespace hr
