/*
 * Plays simulated ads through a real engine and checks what the player would see and be able to
 * press. Each test gets its own engine with the simulated ads service installed, creates an ad,
 * loads it and runs frames until it can be shown. The overlay and banners are then looked up by
 * node path in the scenes, their texts, buttons and rectangles are read, and clicks go in through
 * the UI system. Time moves only when a test runs frames, so every countdown is exact and nothing
 * waits on a real clock.
 */
#include "services/ads_platform/AdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/ads_platform/SimulatedAdsPlatform.h"
#include "services/ads_platform/SimulatedAdsService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hr {
namespace {

class AdOverlayScreens : public ::testing::Test {
protected:
    AdOverlayScreens() {
        SimulatedAdsConfig config;
        config.mode = AdsMode::Fill;
        config.defaultUnit = {1, 0.5, 0};
        config.interstitialCloseSeconds = 3;
        config.rewardedVideoSeconds = 5;
        service = &installSimulatedAdsService(engine, config);
    }

    // Counts in frames of 1/60 second. The 0.5 rounds to the nearest frame, because the cast alone
    // would drop one whenever the product lands just under a whole number; 5.5 seconds gives 330
    // frames.
    void runSeconds(double seconds) { engine.runFrames(static_cast<int>(seconds * 60 + 0.5)); }
    Node* find(const char* path) { return engine.scenes().findPath(path); }
    // A missing overlay node counts as down, so this also works before any ad has been shown.
    bool overlayUp() {
        Node* overlay = find("AdOverlay");
        return overlay && overlay->activeInHierarchy();
    }
    std::string text(const char* path) { return find(path)->getComponent<Text>()->text(); }

    // The listeners keep a reference to `events`, so the caller's vector must outlive the ad. They
    // are attached before the load, and the second of frames lets the load finish before the
    // caller shows the ad.
    std::shared_ptr<PlatformRewarded> loadedRewarded(std::vector<std::string>& events) {
        auto ad = service->createRewarded("video");
        ad->earnedReward.add([&events](const AdReward&) { events.push_back("earned"); });
        ad->closed.add([&events] { events.push_back("closed"); });
        ad->load({});
        runSeconds(1);
        return ad;
    }

    Engine engine;
    SimulatedAdsPlatform* service = nullptr;
};

TEST_F(AdOverlayScreens, TheServiceNodeSurvivesSceneLoadsAndLeavesNoStartUpScene) {
    Node* node = engine.scenes().findNode("AdsService");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->scene(), engine.scenes().persistentScene());
    EXPECT_EQ(engine.scenes().sceneByName("AdsServiceStartUp"), nullptr);
}

TEST_F(AdOverlayScreens, ARewardedVideoWatchedToTheEndEarnsAndClosingEarlyDoesNot) {
    // Each pass uses a new ad and a new event list, so nothing earned in the first can leak into
    // the second.
    for (bool watch : {true, false}) {
        std::vector<std::string> events;
        auto ad = loadedRewarded(events);
        ad->show();
        engine.frame(1.0f / 60);
        ASSERT_TRUE(overlayUp());
        EXPECT_EQ(text("AdOverlay/Panel/Title"), "Rewarded video");
        EXPECT_TRUE(find("AdOverlay/CloseButton")->getComponent<Button>()->interactable())
            << "a video can be left at any time";
        // The video lasts 5 seconds: 5.5 runs past its end, while 2 leaves it unfinished.
        runSeconds(watch ? 5.5 : 2);
        if (watch) {
            EXPECT_EQ(text("AdOverlay/Panel/Countdown"), "Reward earned - close the video to collect it");
        }
        EXPECT_TRUE(engine.ui().click(*find("AdOverlay/CloseButton")));
        engine.frame(1.0f / 60);
        EXPECT_FALSE(overlayUp());
        // The comparison covers order as well as content: the reward has to arrive before the
        // close.
        const std::vector<std::string> expected =
            watch ? std::vector<std::string>{"earned", "closed"} : std::vector<std::string>{"closed"};
        EXPECT_EQ(events, expected) << (watch ? "watched" : "closed early");
    }
}

TEST_F(AdOverlayScreens, AnInterstitialCanBeClosedOnlyAfterItsCount) {
    auto ad = service->createInterstitial("menus");
    int closed = 0;
    ad->closed.add([&] { ++closed; });
    ad->load({});
    runSeconds(1);
    ad->show();
    runSeconds(1);
    Node& close = *find("AdOverlay/CloseButton");
    // One of the 3 configured seconds has passed, which leaves 2 on the count.
    EXPECT_EQ(text("AdOverlay/Panel/Countdown"), "You can close this ad in 2");
    EXPECT_FALSE(close.getComponent<Button>()->interactable());
    // The button is still disabled, so this press must change nothing; the overlay is checked a
    // few frames later.
    engine.ui().click(close);
    runSeconds(0.1);
    EXPECT_TRUE(overlayUp());

    // Brings the total to about 3.6 seconds, past the 3 second count.
    runSeconds(2.5);
    EXPECT_TRUE(close.getComponent<Button>()->interactable());
    engine.ui().click(close);
    engine.frame(1.0f / 60);
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(closed, 1);
}

TEST_F(AdOverlayScreens, TheOverlayTakesPressesMeantForTheGameBelow) {
    Scene& game = engine.scenes().createEmpty("Game");
    Node& canvas = game.createRoot("GameCanvas");
    canvas.addComponent<Canvas>();
    Node& gameButton = canvas.addChild("PlayButton");
    // The button fills its canvas, so the overlay covers it wherever the press is aimed.
    gameButton.addComponent<RectTransform>().fillParent();
    gameButton.addComponent<Image>();
    int presses = 0;
    gameButton.addComponent<Button>().onClick->add([&] { ++presses; });

    auto ad = service->createInterstitial("menus");
    ad->load({});
    runSeconds(1);
    ad->show();
    engine.frame(1.0f / 60);
    EXPECT_FALSE(engine.ui().click(gameButton));
    EXPECT_EQ(presses, 0);
}

TEST_F(AdOverlayScreens, ABannerIsAStripAtItsPositionUntilHidden) {
    auto banner = service->createBanner("strip", AdSize::Standard(), AdPosition::Top);
    banner->load({});
    runSeconds(1);
    Node* strip = find("AdBanners/AdBanner1");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->activeInHierarchy());
    // Held by reference, so the later checks read the live anchors; no frame runs in between,
    // which means moving and hiding must take effect at once.
    const auto& box = *strip->getComponent<RectTransform>();
    EXPECT_EQ(box.anchorMin.y, 1);
    EXPECT_EQ(box.anchorMin.x, 0.5f);
    EXPECT_GT(box.sizeDelta.x, box.sizeDelta.y);

    banner->setPosition(AdPosition::BottomLeft);
    EXPECT_EQ(box.anchorMin.x, 0);
    EXPECT_EQ(box.anchorMin.y, 0);
    banner->hide();
    EXPECT_FALSE(strip->activeInHierarchy());
}

// Found by playing on a square window: the banner was laid out by another rule than the game's
// screens, which fit their whole 1920x1080 layout into the window, and came out taller than the
// room they leave it. It takes the screens' units on every shape, and a full-width one spans the window.
TEST_F(AdOverlayScreens, AFullWidthBannerSpansEveryWindowAtTheScreensScale) {
    auto banner = service->createBanner("strip", AdSize::AnchoredAdaptive(ScreenOrientation::Landscape, AdSize::FullWidth),
                                        AdPosition::Bottom);
    banner->load({});
    runSeconds(1);
    Node* strip = find("AdBanners/AdBanner1");
    ASSERT_NE(strip, nullptr);
    // The first entry spells out its type so the list's type can be deduced; the others convert to
    // it.
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {1080, 1080}, {2560, 1080}}) {
        engine.platform().setScreenSize(width, height);
        const Rect rect = screenLayout(*strip).rect;
        // The tighter side decides: 1024x768 gives min(0.533, 0.711), so the strip is 80 pixels
        // high, while 2560x1080 gives min(1.333, 1) and 150.
        const float screenScale = std::min(static_cast<float>(width) / 1920, static_cast<float>(height) / 1080);
        EXPECT_NEAR(rect.min.x, 0, 0.5f) << width << "x" << height;
        EXPECT_NEAR(rect.size.x, static_cast<float>(width), 0.5f) << width << "x" << height;
        EXPECT_NEAR(rect.min.y, 0, 0.5f) << width << "x" << height;
        EXPECT_NEAR(rect.size.y, 150 * screenScale, 0.5f) << "150 units of the screens' layout, " << width << "x" << height;
    }
}

} // namespace
} // namespace hr
