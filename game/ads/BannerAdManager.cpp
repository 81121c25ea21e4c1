/*
 * Wraps one platform banner view and tracks whether it is loading, showing, failed or meant to be
 * hidden. Calls update the flags at once, while the work on the view is posted to the queue, so
 * the flags can run ahead of what the screen shows. The view's loaded and failed events then
 * settle the flags, and a failure can hand control to a floor callback. Destroying resets the
 * flags and detaches the handlers before the view's own destruction is queued.
 */
#include "game/ads/BannerAdManager.h"

#include "game/ads/DebugLog.h"

#include <chrono>

namespace hr {
namespace {

std::string line(std::string_view what, const std::string& adUnitId) {
    return std::string(BannerAdManager::TAG) + std::string(what) + adUnitId;
}

// Whole minutes from the last load to now. The never-loaded time is the earliest representable
// one, which a plain subtraction would overflow, so it is measured in minutes.
std::int64_t wholeMinutesSince(UtcClock::TimePoint loadTime, UtcClock::TimePoint now) {
    using std::chrono::floor;
    using std::chrono::minutes;
    if (loadTime == UtcClock::TimePoint::min()) {
        // Both times are floored to minutes before subtracting, which keeps the result in range.
        // It comes out huge, so a banner that has never loaded counts as long out of date.
        return (floor<minutes>(now).time_since_epoch() - floor<minutes>(loadTime).time_since_epoch()).count();
    }
    return floor<minutes>(now - loadTime).count();
}

} // namespace

// bannerAdUnitId is declared before banner_ and so is initialised first. createBanner must read
// that member, because the parameter of similar name has already been moved from.
BannerAdManager::BannerAdManager(AdsContext& context, std::string adUnitId, AdSize adSize, AdPosition adPosition)
    : bannerAdUnitId(std::move(adUnitId)), bannerAdSize(adSize), bannerAdPosition(adPosition), context_(context),
      banner_(context.platform.createBanner(bannerAdUnitId, adSize, adPosition)) {
    OnEnableBanner();
    DebugLog::Log(line(" Const:: AdUnitId:- ", bannerAdUnitId));
}

BannerAdManager::~BannerAdManager() { DetachHandlers(); }

void BannerAdManager::LoadBannerAd() {
    DebugLog::Log(line(" LoadBannerAd:: AdUnitId-", bannerAdUnitId));
    StartLoad();
}

void BannerAdManager::LoadFLRBannerAd(int FLR, FailureAction adFailedToLoad) {
    DebugLog::Log(line(" LoadBannerAd:: AdUnitId-", bannerAdUnitId));
    // The index and the action are stored before the load is queued, since the failure handler
    // reads both.
    flr_Value = FLR;
    onAdFailedToLoadAction = std::move(adFailedToLoad);
    StartLoad();
}

void BannerAdManager::StartLoad() {
    BannerShouldHide = false;
    isLoading = true;
    isShowingAd = false;
    isAdFailed = false;
    QueueLoad();
}

void BannerAdManager::QueueLoad() {
    // The task holds the shared view and not this manager, so it can still run after the manager
    // is gone. The request is built now, so it reflects the consent state at the time of the call,
    // not when the task runs.
    context_.queue.Post([banner = banner_, request = CreateConsentAdRequest()] { banner->load(request); });
}

void BannerAdManager::ShowBannerAd() {
    DebugLog::Log(line(" ShowBannerAd:: AdUnitId-", bannerAdUnitId));
    BannerShouldHide = false;
    // While a load is pending the flag stays false; BannerOnAdLoaded sets it when the content
    // arrives.
    if (!isLoading) isShowingAd = true;
    // Minutes are rounded down: content loaded 119 seconds ago gives 1 and is kept, 120 seconds
    // gives 2 and queues a reload. The load is posted ahead of the show.
    const std::int64_t age = wholeMinutesSince(loadTime, context_.clock.now());
    DebugLog::Log(fmt::format("{0} ShowBannerAd:: LoadedTimeInMinutes-{1}", TAG, age));
    // A banner shown again after two whole minutes, or after a failed load, gets fresh content.
    if (age > 1 || isAdFailed) QueueLoad();
    context_.queue.Post([banner = banner_] { banner->show(); });
}

void BannerAdManager::HideBannerAd() {
    // The flag outlives this call: BannerOnAdLoaded checks it if a load is still pending, and
    // BannerAdFlows uses it to recognise a banner it can show again.
    BannerShouldHide = true;
    DebugLog::Log(line(" HideBannerAd:: AdUnitId-", bannerAdUnitId));
    isShowingAd = false;
    context_.queue.Post([banner = banner_] { banner->hide(); });
}

void BannerAdManager::DestroyBannerAd() {
    DebugLog::Log(line(" DestroyBannerAd:: AdUnitId-", bannerAdUnitId));
    // Detaching comes first so that an event raised before the queued destroy runs cannot start
    // the failure action of a banner already given up.
    OnDisableBanner();
    context_.queue.Post([banner = banner_] { banner->destroy(); });
}

void BannerAdManager::SetBannerAdPosition(AdPosition adPosition) {
    DebugLog::Log(line(" SetBannerAdPosition:: AdUnitId-", bannerAdUnitId));
    bannerAdPosition = adPosition;
    context_.queue.Post([banner = banner_, adPosition] { banner->setPosition(adPosition); });
}

AdPosition BannerAdManager::GetBannerAdPosition() const {
    DebugLog::Log(line(" GetBannerAdPosition:: AdUnitId-", bannerAdUnitId));
    return bannerAdPosition;
}

// Clears only the four state flags; loadTime, the floor index and the failure action keep their
// values.
void BannerAdManager::ResetState() {
    BannerShouldHide = false;
    isLoading = false;
    isShowingAd = false;
    isAdFailed = false;
}

void BannerAdManager::OnEnableBanner() {
    ResetState();
    if (handlersAttached_) return;
    PlatformBanner& banner = *banner_;
    banner.loaded.add(*this, [this] { BannerOnAdLoaded(); });
    banner.failedToLoad.add(*this, [this](const AdError&) { BannerOnAdFailedToLoad(); });
    banner.opening.add(*this, [this] { DebugLog::Log(line(" BannerOnADOpening:: AdUnitId-", bannerAdUnitId)); });
    banner.closed.add(*this, [this] { DebugLog::Log(line(" BannerOnAdClosed:: AdUnitId-", bannerAdUnitId)); });
    banner.paid.add(*this, [this](const AdRevenue&) { DebugLog::Log(line(" BannerOnPaidEvent:: AdUnitId-", bannerAdUnitId)); });
    handlersAttached_ = true;
}

void BannerAdManager::OnDisableBanner() {
    ResetState();
    DetachHandlers();
}

void BannerAdManager::DetachHandlers() {
    // The flag makes a second call harmless, which matters because DestroyBannerAd and the
    // destructor both end up here.
    if (!handlersAttached_) return;
    PlatformBanner& banner = *banner_;
    banner.loaded.removeAllOf(*this);
    banner.failedToLoad.removeAllOf(*this);
    banner.opening.removeAllOf(*this);
    banner.closed.removeAllOf(*this);
    banner.paid.removeAllOf(*this);
    handlersAttached_ = false;
}

void BannerAdManager::BannerOnAdLoaded() {
    DebugLog::Log(line(" BannerOnAdLoaded:: AdUnitId-", bannerAdUnitId));
    isAdFailed = false;
    isLoading = false;
    isShowingAd = true;
    loadTime = context_.clock.now();
    // It was asked to hide while loading: the view has come up with its content, so hide it again.
    if (BannerShouldHide) {
        isShowingAd = false;
        context_.queue.Post([banner = banner_] { banner->hide(); });
    }
}

void BannerAdManager::BannerOnAdFailedToLoad() {
    DebugLog::Log(line(" BannerOnADFailedToLoad:: AdUnitId-", bannerAdUnitId));
    isLoading = false;
    // Set before the action runs, so a request made from inside it sees this banner as failed and
    // does not show it again.
    isAdFailed = true;
    // A plain LoadBannerAd sets no action; its failure only leaves isAdFailed set, and the next
    // request for that size then replaces the banner.
    if (onAdFailedToLoadAction) {
        FailureAction action = onAdFailedToLoadAction; // the action may release this banner
        action(flr_Value, *this);
    }
}

} // namespace hr
