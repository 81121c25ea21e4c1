/*
 * Plays the consent question on the real scenes and checks what each answer leaves behind: two
 * stored settings, the static flag in MediationSettings, the panel on screen and the scene that
 * follows. The tests click buttons by node path and then run a counted number of frames, sixty to
 * a second, so the waits do not depend on the wall clock. An answer passes from one Game to the
 * next through the settings file, because the fixture resets the static flag when a Game is built
 * and when it ends.
 */
#include "GameFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/MediationSettings.h"

namespace hr {
namespace {

using testing::Game;
using testing::TempDir;

constexpr const char* kAccept = "TermsPanel/Question/AcceptButton";
constexpr const char* kDecline = "TermsPanel/Question/DeclineButton";

// The parameter is the answer, true for accept. The TEST_F tests share the fixture for its
// settings file and must not call GetParam(), which has no value there.
struct ConsentSceneTest : ::testing::TestWithParam<bool> {
    TempDir temp;
    // Initialised from temp.path, so it has to stay declared after temp.
    std::filesystem::path file = temp.path / "settings.db";
};

TEST_P(ConsentSceneTest, TheFirstStartWaitsForTheAnswerAndOpensTheMenuTenSecondsAfterIt) {
    const bool accept = GetParam();
    Game game(file);
    game.open("Consent");
    game.frames(2);
    EXPECT_TRUE(game.active("TermsPanel"));
    // Three times the ten-second wait, so a countdown that ran before the answer would show here.
    game.seconds(30);
    EXPECT_EQ(game.scene(), "Consent") << "nothing is loaded before the player answers";
    EXPECT_FALSE(game.settings().hasKey(GameConstants::P_TermsShown));

    ASSERT_TRUE(game.click(accept ? kAccept : kDecline));
    EXPECT_EQ(game.settings().getInt(GameConstants::P_TermsShown, 0), 1);
    // The default of -1 matches neither answer, so a missing key cannot pass for a stored decline.
    EXPECT_EQ(game.settings().getInt(GameConstants::P_UserConsent, -1), accept ? 1 : 0);
    EXPECT_EQ(MediationSettings::userConsent, accept) << "the ad plugin starts with the answer";
    EXPECT_FALSE(game.active("TermsPanel"));
    EXPECT_TRUE(game.active("Loading"));
    // The click already ran 2 frames; 588 more make 590, just short of the 600 in ten seconds. The
    // 24 frames of the next wait bring it to 614.
    game.seconds(9.8);
    EXPECT_EQ(game.scene(), "Consent");
    game.seconds(0.4);
    EXPECT_EQ(game.scene(), "MainMenu");
}

INSTANTIATE_TEST_SUITE_P(AcceptAndDecline, ConsentSceneTest, ::testing::Bool());

TEST_F(ConsentSceneTest, ALaterStartAfterADeclineAsksNothingAndPassesFalseOn) {
    {
        // The inner scope ends this game before the second one starts on the same file.
        Game first(file);
        first.open("Consent");
        first.frames(2);
        ASSERT_TRUE(first.click(kDecline));
    }
    MediationSettings::userConsent = true; // as at every start
    LogCapture log;
    Game second(file);
    second.open("Consent");
    second.frames(2);
    EXPECT_FALSE(second.active("TermsPanel"));
    EXPECT_TRUE(second.active("Loading"));
    EXPECT_TRUE(log.contains("***** Setting User Consent For Tavrel: False *****"));
    EXPECT_FALSE(MediationSettings::userConsent);
    second.seconds(10.1);
    EXPECT_EQ(second.scene(), "MainMenu");
}

TEST_F(ConsentSceneTest, ThePrivacyButtonOfTheMenuAsksAgainAndStoresTheNewAnswer) {
    Game game(file);
    game.settings().setInt(GameConstants::P_TermsShown, 1);
    game.settings().setInt(GameConstants::P_UserConsent, 1);
    game.open("MainMenu");
    game.frames(3);
    ASSERT_TRUE(game.click("Privacy/PrivacyButton"));
    ASSERT_TRUE(game.active("TermsPanel"));

    ASSERT_TRUE(game.click(kDecline));
    EXPECT_EQ(game.settings().getInt(GameConstants::P_UserConsent, -1), 0);
    EXPECT_FALSE(MediationSettings::userConsent);
    EXPECT_TRUE(game.active("ConsentSaved")) << "a decline here is answered on screen";
    // Longer than the first scene's ten seconds, so a countdown started by this answer would have
    // run out.
    game.seconds(12);
    EXPECT_EQ(game.scene(), "MainMenu") << "only the first scene moves on";
    ASSERT_TRUE(game.click("ConsentSaved/Panel/OkButton"));

    ASSERT_TRUE(game.click("Privacy/PrivacyButton"));
    ASSERT_TRUE(game.click(kAccept));
    EXPECT_EQ(game.settings().getInt(GameConstants::P_UserConsent, -1), 1);
    EXPECT_TRUE(MediationSettings::userConsent);
    EXPECT_FALSE(game.active("TermsPanel"));
    EXPECT_FALSE(game.active("ConsentSaved"));
}

// The question's links answer a click like the menu's buttons: the note says where the page is.
TEST(ConsentLinksTest, AClickedLinkSaysWhereItsPageIsWhenNoBrowserOpens) {
    TempDir temp;
    Game game(temp.path / "settings.db");
    // Reporting failure leads to the note and keeps the test from opening a real browser.
    game.engine().platform().setUrlOpener([](const std::string&) { return false; });
    game.open("Consent");
    game.frames(2);
    Node* links = game.find("TermsPanel/Question/LinksText");
    ASSERT_NE(links, nullptr);
    links->getComponent<Text>()->onLinkClicked.invoke("privacy");
    EXPECT_TRUE(game.active("TermsPanel/LinkNote"));
    // Searching backwards from position 0 can match at the start alone, which makes this a prefix
    // check that leaves the rest of the address open.
    EXPECT_EQ(game.text("TermsPanel/LinkNote/Text").rfind("No browser could be opened here.\nVisit https://", 0), 0u)
        << game.text("TermsPanel/LinkNote/Text");
}

} // namespace
} // namespace hr
