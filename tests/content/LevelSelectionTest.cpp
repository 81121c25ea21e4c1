/*
 * Plays the real main menu scene by clicking node paths and checks which regions and levels are
 * open, which notices show, and where a level start or BACK leads. A test hands its progress to
 * start() as integer settings; start() then walks from the main menu through the garage to the
 * region screen, where openRegion() and openLevels() take over. The chosen ship, region and level
 * travel through the GameConstants statics, which tests read and, for the ship, also write.
 */
#include "GameFixture.h"

#include "engine/core/Log.h"
#include "game/menus/LevelUI.h"
#include "game/menus/MenuTags.h"

#include <fmt/format.h>

#include <set>

namespace hr {
namespace {

using testing::Game;
using testing::TempDir;

std::string regionPath(int region) { return fmt::format("RegionSelectionPanel/RegionButtons/Region-{}", region); }
std::string levelPath(int region, int level) {
    return fmt::format("LevelSelection-R{}/LevelButtonsContainer/Level-{}", region, level);
}

// The region and level screens of the real menu scene, opened from the garage's select button.
struct LevelSelectionTest : ::testing::Test {
    Game& start(std::initializer_list<std::pair<const char*, int>> keys) {
        game.reset(); // one game at a time: the run-wide instances belong to the live one
        // The counter gives settings1.db, settings2.db and so on, so a second start in the same
        // test sees nothing the first one saved.
        game = std::make_unique<Game>(temp.path / ("settings" + std::to_string(++starts) + ".db"));
        for (const auto& [key, value] : keys) game->settings().setInt(key, value);
        // Ship 1 counts as owned, as after buying it in the garage, so its select button can be
        // clicked straight away. Like the other keys, it is written before the scene opens.
        game->settings().setInt("UnlockedVehicleId_V1", 1);
        game->open("MainMenu");
        game->frames(3);
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning Game& can't do.
        EXPECT_TRUE(game->click("MainMenuPanel/StartRaceButton"));
        game->frames(8);
        EXPECT_TRUE(game->click("VehicleSelectionPanel/SelectVehicleButton"));
        game->frames(2);
        return *game;
    }
    // Opens a region's level screen and waits for its buttons to learn whether they are open.
    void openRegion(int region) {
        // A failure here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(game->click(regionPath(region)));
        game->seconds(0.2);
    }
    // Reads each level's flag and checks that its lock image shows exactly when the flag is false.
    // Callers have that region's screen open.
    std::set<int> openLevels(int region) {
        std::set<int> open;
        for (int level = 1; level <= 5; ++level) {
            const LevelUI* ui = game->find(levelPath(region, level))->getComponent<LevelUI>();
            if (ui->unlocked) open.insert(level);
            EXPECT_EQ(game->active(levelPath(region, level) + "/LockedImage"), !ui->unlocked) << level;
        }
        return open;
    }

    // Declared before the game, so the game is destroyed first, while the directory holding its
    // database still exists.
    TempDir temp;
    int starts = 0;
    std::unique_ptr<Game> game;
};

TEST_F(LevelSelectionTest, AFreshInstallOpensRegionOneAndTheFirstLevelOfEveryRegion) {
    start({});
    EXPECT_FALSE(game->active(regionPath(1) + "/LockedImage"));
    EXPECT_TRUE(game->active(regionPath(2) + "/LockedImage"));
    EXPECT_TRUE(game->active(regionPath(3) + "/LockedImage"));
    openRegion(1);
    EXPECT_EQ(openLevels(1), (std::set<int>{1}));

    start({});
    // Clicked directly, since the 0.2 seconds openRegion waits would hide a wrong first frame.
    ASSERT_TRUE(game->click(regionPath(1)));
    game->frames(1);
    EXPECT_EQ(openLevels(1), (std::set<int>{1})) << "from the screen's first frame: level 1 never flashes LOCKED";

    start({{"UnlockedRegion", 3}});
    for (int region = 1; region <= 3; ++region) {
        openRegion(region);
        EXPECT_EQ(openLevels(region), (std::set<int>{1})) << "region " << region;
        ASSERT_TRUE(game->click("TopBar/BackButton"));
    }
}

TEST_F(LevelSelectionTest, ALevelOpensWhenTheLevelBeforeOrItselfIsWon) {
    start({{"UnlockedLevelId_R1L1", 1}, {"UnlockedLevelId_R1L2", 1}, {"UnlockedLevelId_R1L3", 1}});
    openRegion(1);
    // Wins on 1 to 3 open those levels and, as the level before, 2 to 4. Level 5 needs a win on 4
    // or 5.
    EXPECT_EQ(openLevels(1), (std::set<int>{1, 2, 3, 4}));

    start({{"UnlockedLevelId_R1L5", 1}}); // level 5 skipped by a video, level 4 never won
    openRegion(1);
    // Level 4 stays closed because neither 3 nor 4 is won; 5 opens by its own key alone.
    EXPECT_EQ(openLevels(1), (std::set<int>{1, 5}));
}

TEST_F(LevelSelectionTest, ClosedRegionsAndLevelsShowTheirNotices) {
    start({{"UnlockedRegion", 2}});
    LogCapture log;
    ASSERT_TRUE(game->click(regionPath(3)));
    EXPECT_TRUE(game->active("RegionLockedPanel"));
    EXPECT_TRUE(log.contains("RegionSelec_LockedPanel_Opened"));
    EXPECT_EQ(GameConstants::SelectedRegionIndex, 1);
    EXPECT_TRUE(game->active("RegionSelectionPanel"));
    ASSERT_TRUE(game->click("RegionLockedPanel/Panel/OkButton"));
    EXPECT_FALSE(game->active("RegionLockedPanel"));

    openRegion(2);
    EXPECT_EQ(GameConstants::SelectedRegionIndex, 2);
    ASSERT_TRUE(game->click(levelPath(2, 3)));
    EXPECT_TRUE(game->active("LevelLockedPanel"));
    EXPECT_TRUE(log.contains("LevelSelec_LockedPanel_Opened"));
    EXPECT_EQ(game->scene(), "MainMenu");
}

TEST_F(LevelSelectionTest, StartingALevelSendsItsEventsInOrderAndLoadsTheRegionsRaceScene) {
    // The win on R2L3 is what opens level 4 of region 2.
    start({{"UnlockedRegion", 2}, {"UnlockedLevelId_R2L3", 1}});
    GameConstants::SelectedVehicleIndex = 3; // level 4 recommends ship 3: no warning
    openRegion(2);
    // Ship 3 was set after the garage was left and the capture begins after the region click, so
    // the garage and region events expected below are sent by the level click.
    LogCapture log;
    ASSERT_TRUE(game->click(levelPath(2, 4)));
    EXPECT_EQ(game->scene(), "GamePlay_Region_2");
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 4);
    std::vector<std::string> events;
    for (const LogLine& line : log.lines()) {
        if (line.text.starts_with("DesignEvent")) events.push_back(line.text);
    }
    const std::vector<std::string> expected{
        "DesignEvent:: {Garage_V3_Selected }",   "DesignEvent:: {RegionSelec_Region2_Clk }",
        "DesignEvent:: {LevelSelec_Level4_Clk }", "DesignEvent:: {UI_GamePlay_Started }",
        "DesignEvent:: {GamePlay_Started_R2L4 }", "DesignEvent:: {GamePlay_Started_V3 }"};
    // Guards the begin() + 6 below, which would run past the end of a shorter list. Events after
    // the first six are allowed.
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 6), expected);
}

// Ship 1 in use; levels 3 and 4 recommend ships 2 and 3. A warning dismissed for level 3 must not
// start level 3 when the player goes on to race level 4 anyway.
TEST_F(LevelSelectionTest, TheRecommendedShipWarningStartsOnlyTheLevelItWarnedAbout) {
    start({{"UnlockedLevelId_R1L1", 1}, {"UnlockedLevelId_R1L2", 1}, {"UnlockedLevelId_R1L3", 1}});
    openRegion(1);
    ASSERT_TRUE(game->click(levelPath(1, 3)));
    ASSERT_TRUE(game->active("UpgradeVehiclePanel"));
    ASSERT_TRUE(game->click("UpgradeVehiclePanel/Panel/VehicleSelectionBtn"));
    EXPECT_TRUE(game->active("VehicleSelectionPanel")) << "the warning leads to the garage";
    EXPECT_FALSE(game->active("UpgradeVehiclePanel"));

    ASSERT_TRUE(game->click("VehicleSelectionPanel/SelectVehicleButton"));
    openRegion(1);
    // Started after the first try at level 3, so the check for a missing Level3 event covers only
    // the race started from here.
    LogCapture log;
    ASSERT_TRUE(game->click(levelPath(1, 4)));
    ASSERT_TRUE(game->click("UpgradeVehiclePanel/Panel/ProceedAnywaysBtn"));
    EXPECT_EQ(game->scene(), "GamePlay_Region_1");
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 4);
    EXPECT_FALSE(log.contains("LevelSelec_Level3_Clk"));
    EXPECT_TRUE(log.contains("LevelSelec_Level4_Clk"));
}

TEST_F(LevelSelectionTest, ATutorialLevelButtonKeepsItsDesignerSetNumbers) {
    start({});
    Node& third = *game->find(levelPath(1, 3));
    third.setTag(MenuTags::tutorialObject);
    LevelUI& ui = *third.getComponent<LevelUI>();
    // Level 3 is closed on a fresh install, so finding it unlocked below shows that these numbers
    // decide, not the button's place. They are set before the region's screen opens.
    ui.levelNo = 1;
    ui.levelId = "R1L1";
    openRegion(1);
    EXPECT_EQ(ui.levelNo, 1);
    EXPECT_EQ(ui.levelId, "R1L1");
    EXPECT_TRUE(ui.unlocked) << "as level 1, it is open";
}

// The stand and its ship show behind the main menu and the garage only, never through the cards.
TEST_F(LevelSelectionTest, BackGoesOneScreenBackAndTheShipStandsOnlyBehindTheMenuAndTheGarage) {
    start({});
    openRegion(1);
    const auto showroomShown = [this] {
        return game->active("Showroom/Stand") && game->active("Showroom/VehiclesContainer");
    };
    EXPECT_FALSE(showroomShown());
    struct Step {
        const char* from;
        const char* to;
        bool showroom;
    };
    // The rows form one chain in a single game: each screen reached is the next row's starting
    // point, so their order matters.
    const std::vector<Step> steps{{"LevelSelection-R1", "RegionSelectionPanel", false},
                                  {"RegionSelectionPanel", "VehicleSelectionPanel", true},
                                  {"VehicleSelectionPanel", "MainMenuPanel", true},
                                  {"MainMenuPanel", "ExitPanel", true}};
    for (const auto& [from, to, showroom] : steps) {
        ASSERT_TRUE(game->active(from));
        ASSERT_TRUE(game->click("TopBar/BackButton"));
        EXPECT_TRUE(game->active(to)) << "back from " << from;
        EXPECT_EQ(showroomShown(), showroom) << "on " << to;
    }
    ASSERT_TRUE(game->click("ExitPanel/Panel/NoButton"));
    EXPECT_FALSE(game->active("ExitPanel"));
    EXPECT_FALSE(game->engine().platform().quitRequested());
    // NO closed the question, so BACK has to raise it again before YES can be clicked.
    ASSERT_TRUE(game->click("TopBar/BackButton"));
    ASSERT_TRUE(game->click("ExitPanel/Panel/YesButton"));
    EXPECT_TRUE(game->engine().platform().quitRequested());
}

} // namespace
} // namespace hr
