/*
 * Plays the AdsShowcase scene by automation script and checks how rewarded and interstitial ads
 * end. Each test passes its steps to playShowcase, which boots an engine with simulated ads, puts
 * the steps behind a shared opening and runs them. The expectations sit in the script itself, so a
 * test passes when the run exits with 0.
 */
#include "content/Content.h"
#include "content/scenes/ControllerScene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace hr {
namespace {

// The ads test scene over the simulated service in fill mode, played by a script as a player would.
int playShowcase(const std::string& scriptText, std::string& failure) {
    Engine engine;
    registerContent(engine, std::make_shared<ControllerSceneSettings>());
    createGameManager(engine);
    EXPECT_TRUE(startAdsService(engine, "fill"));
    EXPECT_TRUE(engine.scenes().loadNow("AdsShowcase"));
    const auto file = std::filesystem::temp_directory_path() / ("hoverrace-ads-" + std::to_string(::getpid()));
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the application runs; a later test in the same process overwrites the file.
    std::ofstream(file) << "frames 240\nclick AdOverlay/CloseButton\nframes 5\n" << scriptText; // past the welcome ad
    AppOptions options;
    options.script = file;
    Application app(engine, options);
    const int exitCode = app.run();
    failure = app.script()->failure();
    return exitCode;
}

TEST(AdsShowcaseTest, ARewardedVideoWatchedToTheEndPaysAndAnInterstitialCloses) {
    std::string failure;
    EXPECT_EQ(playShowcase(R"(click ShowRewarded-Button
frames 2
expect text AdOverlay/Panel/Title "Rewarded video"
seconds 9
click AdOverlay/CloseButton
frames 5
expect text Status-Text "Reward earned: 100 gold"
click ShowInterstitial-Button
frames 2
expect text AdOverlay/Panel/Title "Advertisement"
seconds 4
click AdOverlay/CloseButton
frames 5
expect active AdOverlay false
)",
                           failure),
              0)
        << failure;
}

TEST(AdsShowcaseTest, ClosingAVideoEarlyEarnsNothing) {
    std::string failure;
    // Closes after 3 seconds, where the paying run above waits 9.
    EXPECT_EQ(playShowcase(R"(click ShowRewarded-Button
seconds 3
click AdOverlay/CloseButton
frames 5
expect text Status-Text "Closed early: no reward"
)",
                           failure),
              0)
        << failure;
}

} // namespace
} // namespace hr
