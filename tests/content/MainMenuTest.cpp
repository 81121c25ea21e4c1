/*
 * Checks the main menu on the real scene: which offers vanish once bought, how the remaining
 * buttons close up, the direct way into the garage, the Rate Us address and settings that outlast
 * a restart. Each test builds its own Game, puts flags or keys in place before opening the scene,
 * and gives it three frames before looking. The row check works on final screen rectangles, so it
 * needs no list of which button belongs in which row.
 */
#include "GameFixture.h"

#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "game/menus/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace hr {
namespace {

using testing::Game;
using testing::TempDir;

struct MainMenuTest : ::testing::Test {
    TempDir temp;
    int starts = 0;
    // Each call gives a new path, so a test that restarts on the same settings has to keep its
    // own.
    std::filesystem::path nextFile() { return temp.path / ("settings" + std::to_string(++starts) + ".db"); }
};

// Whatever is hidden, the small buttons fill rows as wide as START RACE above them, with no hole.
void expectSmallButtonsInFullRows(Game& game, const std::string& name) {
    const Rect column = screenLayout(*game.find("MainMenuPanel/StartRaceButton")).rect;
    std::map<int, std::vector<Rect>> rows; // by the row's middle, in whole pixels
    for (const char* path : {"MainMenuPanel/DailyRewardButton", "MainMenuPanel/RateUsButton", "MainMenuPanel/RemoveAdsButton",
                             "Privacy/PrivacyButton", "MainMenuPanel/SettingsButton"}) {
        if (!game.active(path)) continue;
        const Rect rect = screenLayout(*game.find(path)).rect;
        // Grouping by the middle keeps buttons of different heights in one row: a top of 100 and a
        // height of 41 give 120.5, rounded to 121.
        rows[static_cast<int>(std::lround(rect.min.y + rect.size.y / 2))].push_back(rect);
    }
    // With no button found, the loop below would check nothing and pass.
    ASSERT_GE(rows.size(), 2u) << name;
    for (auto& [middle, row] : rows) {
        // The buttons were gathered in the order of the path list, so sorting by left edge makes
        // front and back the two ends of the row.
        std::sort(row.begin(), row.end(), [](const Rect& a, const Rect& b) { return a.min.x < b.min.x; });
        EXPECT_NEAR(row.front().min.x, column.min.x, 0.5f) << name << ": the row at " << middle << " starts at the column";
        EXPECT_NEAR(row.back().max().x, column.max().x, 0.5f) << name << ": the row at " << middle << " ends at the column";
        // Neighbours must leave a gap; touching or overlapping fails. A button alone in its row
        // has to span the whole column.
        for (std::size_t i = 1; i < row.size(); ++i) EXPECT_GT(row[i].min.x, row[i - 1].max().x) << name;
    }
}

TEST_F(MainMenuTest, BoughtOffersAreHiddenAndTheButtonsCloseUp) {
    struct Case {
        const char* flag;
        bool removeAdsShown, unlockCardShown;
    };
    for (const Case c : {Case{nullptr, true, true}, Case{"RemoveAds", false, true}, Case{"UnlockEverything", false, false}}) {
        Game game(nextFile());
        if (c.flag) game.settings().setInt(c.flag, 1);
        game.open("MainMenu");
        game.frames(3);
        const char* name = c.flag ? c.flag : "none";
        EXPECT_EQ(game.active("MainMenuPanel/RemoveAdsButton"), c.removeAdsShown) << name;
        EXPECT_EQ(game.active("MainMenuPanel/UnlockEverythingCard"), c.unlockCardShown) << name;
        expectSmallButtonsInFullRows(game, name);
    }
    // Here the offer is bought while the menu is open, so the rows must close up without a new
    // start.
    Game game(nextFile());
    game.open("MainMenu");
    game.frames(3);
    ASSERT_TRUE(game.click("MainMenuPanel/RemoveAdsButton"));
    game.frames(5);
    EXPECT_FALSE(game.active("MainMenuPanel/RemoveAdsButton"));
    expectSmallButtonsInFullRows(game, "right after buying ad removal");
}

TEST_F(MainMenuTest, TheSuccessScreensShipButtonOpensTheGarageOnce) {
    Game game(nextFile());
    // This flag is static and must be set before the scene opens. The menu clears it on use, so
    // the second opening shows the main menu again.
    GameConstants::OpenVehicleSelection = true;
    game.open("MainMenu");
    game.frames(3);
    EXPECT_TRUE(game.active("VehicleSelectionPanel"));
    EXPECT_FALSE(game.active("MainMenuPanel"));
    EXPECT_FALSE(GameConstants::OpenVehicleSelection);
    game.open("MainMenu");
    game.frames(3);
    EXPECT_TRUE(game.active("MainMenuPanel"));
    EXPECT_FALSE(game.active("VehicleSelectionPanel"));
}

TEST_F(MainMenuTest, RateUsOpensTheAddressFromTheSettingsAndAnEmptyOneDoesNothing) {
    Game game(nextFile());
    std::vector<std::string> opened;
    // The opener only records the address, so no browser starts during the test.
    game.engine().platform().setUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    game.open("MainMenu");
    game.frames(3);
    LogCapture log;
    ASSERT_TRUE(game.click("MainMenuPanel/RateUsButton"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org/hoverrace/rate");
    EXPECT_TRUE(log.contains("opening url"));

    game.find("MainMenu")->getComponent<MainMenu>()->rateUsUrl.clear();
    // Without this, the line logged by the first click would still be found below.
    log.clear();
    ASSERT_TRUE(game.click("MainMenuPanel/RateUsButton"));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(log.contains("opening url"));
}

// The same settings screen opens from the main menu, and what it keeps is there at the next start.
TEST_F(MainMenuTest, TheSettingsOpenFromTheMenuAndAreThereAtTheNextStart) {
    const std::filesystem::path file = temp.path / "kept.db";
    {
        // The inner block ends this game before the second one opens the same file.
        Game game(file);
        game.open("MainMenu");
        game.frames(3);
        ASSERT_TRUE(game.click("MainMenuPanel/SettingsButton"));
        ASSERT_TRUE(game.active("SettingsPanel"));
        ASSERT_TRUE(game.click("SettingsPanel/EffectsVolumeDown"));
        ASSERT_TRUE(game.click("SettingsPanel/AutoAccelerateButton"));
        ASSERT_TRUE(game.click("SettingsPanel/BackButton"));
        EXPECT_FALSE(game.active("SettingsPanel"));
        EXPECT_TRUE(game.active("MainMenuPanel"));
    }
    Game game(file);
    game.open("MainMenu");
    game.frames(3);
    ASSERT_TRUE(game.click("MainMenuPanel/SettingsButton"));
    EXPECT_EQ(game.text("SettingsPanel/EffectsVolumeText"), "90%");
    EXPECT_EQ(game.text("SettingsPanel/AutoAccelerateButton/Text"), "ON");
    // The kept value must reach the engine's sound mix as well as the text on screen.
    EXPECT_FLOAT_EQ(game.engine().audioMix().effects, 0.9f);
}

} // namespace
} // namespace hr
