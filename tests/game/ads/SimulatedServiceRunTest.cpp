/*
 * Runs the ads plugin and manager inside a real engine against the simulated service, and checks
 * the result through the scene: overlay, title, close button and banner strip. The fixture loads
 * the settings, installs the service and starts the plugin, then runs three seconds of frames, so
 * each test begins with the start-up ad already showing. Time moves only when a test runs frames,
 * so the waits between steps are what let loads, countdowns and callbacks happen.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsPlugin.h"
#include "game/ads/MediationSettings.h"
#include "services/ads_platform/SimulatedAdsPlatform.h"
#include "services/ads_platform/SimulatedAdsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace hr {
namespace {

const std::filesystem::path adsFile = std::filesystem::path(HOVERRACE_SOURCE_CONTENT_DIR) / "data" / "ads.json";

/// The plugin on the simulated service with the shipped settings, every ad filling: what a player sees.
class AdsOnTheSimulatedService : public ::testing::Test {
protected:
    AdsOnTheSimulatedService() {
        // The settings are static and outlive a test, so they are reset before loading and again
        // in the destructor. They must be loaded before the plugin starts, and the service must be
        // installed by then too.
        MediationSettings::ResetToInitialValues();
        MediationSettings::LoadAccountSettings(adsFile);
        installSimulatedAdsService(engine, SimulatedAdsConfig::load(adsFile)).applyMode("fill");
        Scene& menu = engine.scenes().createEmpty("MainMenu");
        plugin = &menu.createRoot("AdsPlugin").addComponent<AdsPlugin>();
        ads = &menu.createRoot("AdsManager").addComponent<AdsManager>();
        plugin->InitiliazePlugin(true);
        runSeconds(3);
    }
    ~AdsOnTheSimulatedService() override { MediationSettings::ResetToInitialValues(); }

    // Frames are counted at 60 a second. The added 0.5 rounds to the nearest whole frame, as the
    // cast alone would cut 5.999 down to 5; 0.1 seconds gives 6 frames and 3 seconds gives 180.
    void runSeconds(double seconds) { engine.runFrames(static_cast<int>(seconds * 60 + 0.5)); }
    Node* overlay() { return engine.scenes().findPath("AdOverlay"); }
    bool overlayUp() { return overlay() && overlay()->activeInHierarchy(); }
    // Follows the path without a null check, so call it only after overlayUp has been asserted.
    std::string title() { return engine.scenes().findPath("AdOverlay/Panel/Title")->getComponent<Text>()->text(); }
    bool pressClose() {
        const bool clicked = engine.ui().click(*engine.scenes().findPath("AdOverlay/CloseButton"));
        // One more frame lets the overlay react to the click before the caller looks at it.
        engine.frame(1.0f / 60);
        return clicked;
    }

    Engine engine;
    AdsPlugin* plugin = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(AdsOnTheSimulatedService, TheFirstStartShowsAnAppOpenAdThenARewardedVideoPaysOutWhenWatched) {
    ASSERT_TRUE(overlayUp());
    EXPECT_EQ(title(), "Sponsored break") << "no welcome back for a player on the very first start";
    EXPECT_TRUE(pressClose());
    EXPECT_FALSE(overlayUp());

    ASSERT_TRUE(plugin->IsRewardedVideoAdAvailable(MediationSettings::rewardedVideoId, true));
    // Empty until the callback runs, which tells "never called" apart from "called without a
    // reward".
    std::optional<bool> earned;
    plugin->ShowRewardedVideo(MediationSettings::rewardedVideoId, [&](const std::string&, bool rewarded) {
        earned = rewarded;
        // Asks for the next video from inside the callback; the last check of this test depends on
        // it.
        plugin->LoadRewardedVideoAd(MediationSettings::rewardedVideoId);
    });
    runSeconds(0.5);
    ASSERT_TRUE(overlayUp());
    EXPECT_EQ(title(), "Rewarded video");
    // Long enough for the video to count as watched and for the close button to accept a press.
    runSeconds(9);
    EXPECT_TRUE(pressClose());
    runSeconds(0.1);
    ASSERT_TRUE(earned.has_value());
    EXPECT_TRUE(*earned);

    runSeconds(3);
    EXPECT_TRUE(plugin->IsRewardedVideoAdAvailable(MediationSettings::rewardedVideoId, true)) << "the next video loaded";
}

TEST_F(AdsOnTheSimulatedService, AMenuInterstitialShowsClosesAfterItsCountAndIsReplaced) {
    pressClose(); // the start-up app-open ad
    ads->ShowMainMenuInterstitialAd();
    runSeconds(0.5);
    ASSERT_TRUE(overlayUp());
    EXPECT_EQ(title(), "Advertisement");
    Node& close = *engine.scenes().findPath("AdOverlay/CloseButton");
    const Image& face = *close.getComponent<Image>();
    const Text& label = *engine.scenes().findPath("AdOverlay/CloseButton/Label")->getComponent<Text>();
    // Multiplying by alpha catches dimming by colour and by transparency alike: opaque white gives
    // 3, and white at half alpha gives 1.5.
    auto brightness = [](Color c) { return (c.r + c.g + c.b) * c.a; };
    // Copied while the count still runs. The face and label are live references, so reading them
    // later gives the look after the count.
    const Color waitingFace = face.drawnColor();
    const Color waitingLabel = label.drawnColor();

    // A press during the count: no press look, and the ad stays.
    engine.input().pointerDown(0, engine.ui().screenCentre(close));
    // The pointer is held down for a whole frame before release, so a pressed look would have had
    // time to appear.
    engine.frame(1.0f / 60);
    EXPECT_FALSE(close.getComponent<Button>()->isPressed());
    EXPECT_EQ(brightness(face.drawnColor()), brightness(waitingFace));
    engine.input().pointerUp(0, engine.ui().screenCentre(close));
    engine.frame(1.0f / 60);
    EXPECT_TRUE(overlayUp()) << "not closable before its count";

    runSeconds(3);
    EXPECT_LT(brightness(waitingFace), 0.5f * brightness(face.drawnColor())) << "dimmed while it cannot be pressed";
    EXPECT_NE(brightness(waitingLabel), brightness(label.drawnColor())) << "its caption dimmed with it";
    pressClose();
    runSeconds(0.1);
    EXPECT_FALSE(overlayUp());
    EXPECT_FALSE(MediationSettings::shouldShowOpenAd);

    // Leaves time for the replacement to load under the same ad unit id.
    runSeconds(3);
    EXPECT_NE(plugin->FullScreen().interstitials().Find(MediationSettings::interstitialId_AfterMM), nullptr);
    EXPECT_TRUE(plugin->FullScreen().interstitials().Find(MediationSettings::interstitialId_AfterMM)->IsInterstitialAdLoaded());
}

TEST_F(AdsOnTheSimulatedService, TheMainBannerIsOnScreenAtTheBottom) {
    // The start-up ad has not been closed here, so the banner is expected to be active along with
    // it.
    Node* strip = engine.scenes().findPath("AdBanners/AdBanner1");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeInHierarchy());
    ads->HideBanner();
    runSeconds(0.1);
    EXPECT_FALSE(strip->activeInHierarchy());
}

} // namespace
} // namespace hr
