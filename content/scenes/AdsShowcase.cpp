/*
 * Puts up a test screen with two ad buttons and a status line and connects them to the ads plugin.
 * The first frame initialises the plugin, then requests one rewarded video and one interstitial,
 * so that a later press can find an ad ready. Presses go through the component, which writes the
 * outcome to the label. The rewarded path reports its result later through a callback, while the
 * interstitial path notes only the request.
 */
#include "content/scenes/AdsShowcase.h"

#include "content/scenes/UiBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Environment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"

namespace hr {
namespace {

constexpr Color kButton{0.10f, 0.55f, 0.85f, 0.95f};

void setStatus(const Ref<Text>& text, const std::string& status) {
    if (text) text->setText(status);
}

} // namespace

void AdsShowcase::onFirstFrame() {
    AdsPlugin* ads = AdsPlugin::Instance(engine());
    if (!ads) return;
    ads->InitiliazePlugin(true);
    ads->LoadRewardedVideoAd(MediationSettings::rewardedVideoId);
    ads->LoadInterstitialAd(MediationSettings::interstitialId_AfterMM);
}

void AdsShowcase::ShowRewarded() {
    AdsPlugin* ads = AdsPlugin::Instance(engine());
    // A missing plugin and a video that is not ready end the same way: the message appears and no
    // video is started.
    if (!ads || !ads->IsRewardedVideoAdAvailable(MediationSettings::rewardedVideoId, true)) {
        setStatus(statusText, "No video to show yet");
        return;
    }
    // Both outcomes request the same unit again, so the next press can find a new video; only the
    // text depends on earned.
    ads->ShowRewardedVideo(MediationSettings::rewardedVideoId, [this, ads](const std::string& unit, bool earned) {
        setStatus(statusText, earned ? "Reward earned: 100 gold" : "Closed early: no reward");
        ads->LoadRewardedVideoAd(unit);
    });
}

void AdsShowcase::ShowInterstitial() {
    AdsPlugin* ads = AdsPlugin::Instance(engine());
    if (!ads) return;
    // No result is read back, so the status below appears whether or not an ad comes up.
    ads->showInterstitialAd(MediationSettings::interstitialId_AfterMM, false);
    setStatus(statusText, "Interstitial asked for");
}

void addAdsShowcaseScene(SceneManager& scenes) {
    scenes.addToBuildList("AdsShowcase", [](Scene& scene) {
        scene.createRoot("Environment").addComponent<Environment>();
        scene.createRoot("AdsPlugin").addComponent<AdsPlugin>();
        Node& canvas = addCanvas(scene.createRoot("Screen"), "Canvas");
        addLabel(canvas, "Title", {{0.5f, 1}, {1400, 140}, {0, -80}, {0.5f, 1}}, "ADS TEST", 90);
        auto& showcase = canvas.addComponent<AdsShowcase>();
        showcase.statusText = &addLabel(canvas, "Status-Text", {{0.5f, 0.5f}, {1400, 90}, {0, -260}}, "", 48);
        // The buttons sit 720 units apart and are 620 wide, which leaves a gap of 100 between
        // them.
        Button& rewarded = addButton(canvas, "ShowRewarded-Button", {{0.5f, 0.5f}, {620, 130}, {-360, 0}},
                                     "REWARDED VIDEO", kButton);
        rewarded.onClick->add(showcase, [&showcase] { showcase.ShowRewarded(); });
        Button& interstitial = addButton(canvas, "ShowInterstitial-Button", {{0.5f, 0.5f}, {620, 130}, {360, 0}},
                                         "INTERSTITIAL", kButton);
        interstitial.onClick->add(showcase, [&showcase] { showcase.ShowInterstitial(); });
    });
}

} // namespace hr
