/*
 * Lets a test play the ads service by hand: calls from the plugin add a line to the shared log and
 * either return a new object or park a completion. Parked completions wait in queues until an
 * answer method takes the oldest and runs it before returning. Banners, interstitials and rewarded
 * videos exist from creation, so their load results come through loadSucceeds and loadFails, which
 * fire events on the object itself.
 */
#include "ScriptedAdsPlatform.h"

#include <algorithm>

namespace hr::test {

// Pairs are joined with one space in the order the extras iterate, so two of them read "a=1 b=2".
// With no extras the text is "no-extras", which keeps a log line from ending in a bare space.
std::string describe(const AdRequest& request) {
    std::string text;
    for (const auto& [key, value] : request.extras) text += (text.empty() ? "" : " ") + key + "=" + value;
    return text.empty() ? "no-extras" : text;
}

std::shared_ptr<PlatformBanner> ScriptedAdsPlatform::createBanner(std::string_view adUnitId, AdSize size,
                                                                  AdPosition position) {
    record("create banner " + std::string(adUnitId));
    // The vector holds its own reference, so a test can still look the object up and fire its
    // events after the caller has dropped it.
    banners.push_back(std::make_shared<ScriptedBanner>(log, std::string(adUnitId), size, position));
    return banners.back();
}

std::shared_ptr<PlatformInterstitial> ScriptedAdsPlatform::createInterstitial(std::string_view adUnitId) {
    record("create interstitial " + std::string(adUnitId));
    interstitials.push_back(std::make_shared<ScriptedInterstitial>(log, std::string(adUnitId)));
    return interstitials.back();
}

std::shared_ptr<PlatformRewarded> ScriptedAdsPlatform::createRewarded(std::string_view adUnitId) {
    record("create rewarded " + std::string(adUnitId));
    rewardedAds.push_back(std::make_shared<ScriptedRewarded>(log, std::string(adUnitId)));
    return rewardedAds.back();
}

void ScriptedAdsPlatform::loadRewardedInterstitial(std::string_view adUnitId, const AdRequest& request,
                                                   RewardedInterstitialCompletion onLoaded) {
    record("rewarded-interstitial load " + std::string(adUnitId) + " " + describe(request));
    pendingRewardedInterLoads.push_back(std::move(onLoaded));
}

void ScriptedAdsPlatform::loadAppOpenAd(std::string_view adUnitId, ScreenOrientation orientation,
                                        const AdRequest& request, AppOpenCompletion onLoaded) {
    const char* facing = orientation == ScreenOrientation::Portrait ? "portrait" : "other";
    record("app-open load " + std::string(adUnitId) + " " + facing + " " + describe(request));
    pendingAppOpenLoads.push_back(std::move(onLoaded));
}

void ScriptedAdsPlatform::completeStart(const AdsStartStatus& status) {
    // Taken out of the queue before it runs, because the completion may call start again, and that
    // push_back could move the elements under a running one. A start must be pending: front() on
    // an empty vector is undefined.
    StartCompletion completion = std::move(pendingStarts.front());
    pendingStarts.erase(pendingStarts.begin());
    completion(status);
}

std::shared_ptr<ScriptedRewardedInterstitial> ScriptedAdsPlatform::answerRewardedInterLoad(
    std::optional<std::string> error) {
    RewardedInterstitialCompletion completion = std::move(pendingRewardedInterLoads.front());
    pendingRewardedInterLoads.erase(pendingRewardedInterLoads.begin());
    if (error) {
        // The error lives on this stack frame, so the pointer is valid only while the completion
        // runs.
        const AdError failure{*error};
        completion(nullptr, &failure);
        return nullptr;
    }
    // The test gets the same object that the completion received, so it can drive the ad
    // afterwards.
    auto ad = std::make_shared<ScriptedRewardedInterstitial>(log);
    completion(ad, nullptr);
    return ad;
}

std::shared_ptr<ScriptedAppOpenAd> ScriptedAdsPlatform::answerAppOpenLoad(std::optional<std::string> error) {
    AppOpenCompletion completion = std::move(pendingAppOpenLoads.front());
    pendingAppOpenLoads.erase(pendingAppOpenLoads.begin());
    if (error) {
        const AdError failure{*error};
        completion(nullptr, &failure);
        return nullptr;
    }
    auto ad = std::make_shared<ScriptedAppOpenAd>(log);
    completion(ad, nullptr);
    return ad;
}

namespace {
template <class Object>
std::shared_ptr<Object> latest(const std::vector<std::shared_ptr<Object>>& objects, const std::string& adUnitId) {
    // Searches from the back, so when an ad unit was created twice the second object is found.
    auto found = std::find_if(objects.rbegin(), objects.rend(), [&](const auto& object) { return object->adUnitId == adUnitId; });
    return found == objects.rend() ? nullptr : *found;
}
} // namespace

std::shared_ptr<ScriptedBanner> ScriptedAdsPlatform::banner(const std::string& adUnitId) const {
    return latest(banners, adUnitId);
}
std::shared_ptr<ScriptedInterstitial> ScriptedAdsPlatform::interstitial(const std::string& adUnitId) const {
    return latest(interstitials, adUnitId);
}
std::shared_ptr<ScriptedRewarded> ScriptedAdsPlatform::rewarded(const std::string& adUnitId) const {
    return latest(rewardedAds, adUnitId);
}

CallLog ScriptedAdsPlatform::take(const std::string& prefix) {
    CallLog matching;
    for (const std::string& call : *log) {
        if (call.rfind(prefix, 0) == 0) matching.push_back(call);
    }
    // Empties the shared vector in place, because the scripted ads write to the same one. Calls
    // that did not match are lost too: with "start" and "banner B load" logged, take("banner")
    // returns one line and leaves none.
    log->clear();
    return matching;
}

void loadSucceeds(const std::shared_ptr<ScriptedBanner>& banner) { fire(banner, &PlatformBanner::loaded); }
void loadFails(const std::shared_ptr<ScriptedBanner>& banner) {
    fire(banner, &PlatformBanner::failedToLoad, AdError{"No fill"});
}
void loadSucceeds(const std::shared_ptr<ScriptedInterstitial>& ad) {
    // Set before the event fires, so a handler that asks isLoaded already gets true.
    ad->loadedState = true;
    fire(ad, &PlatformInterstitial::loaded);
}
void loadFails(const std::shared_ptr<ScriptedInterstitial>& ad) {
    fire(ad, &PlatformInterstitial::failedToLoad, AdError{"No fill"});
}
void loadSucceeds(const std::shared_ptr<ScriptedRewarded>& ad) {
    ad->loadedState = true;
    fire(ad, &PlatformRewarded::loaded);
}
void loadFails(const std::shared_ptr<ScriptedRewarded>& ad) {
    fire(ad, &PlatformRewarded::failedToLoad, AdError{"No fill"});
}

} // namespace hr::test
