#include "GameFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/math/Mat4.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "game/menus/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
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

// Where the stand's glowing rim lies across the screen, left to right, as the showroom camera sees it.
std::pair<float, float> standSpanOnScreen(Game& game, int width, int height) {
    const Node& rim = *game.find("Showroom/StandRim");
    const Camera& camera = *game.find("Showroom/ShowroomCamera")->getComponent<Camera>();
    const Mat4 toClip = camera.projectionMatrix(static_cast<float>(width) / static_cast<float>(height)) * camera.viewMatrix();
    float left = static_cast<float>(width), right = 0;
    for (const Vec3& point : rim.getComponent<MeshRenderer>()->mesh->positions) {
        const float x = (transformPoint(toClip, rim.position() + point).x + 1) / 2 * static_cast<float>(width);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return {left, right};
}

// Found by playing: the stand and its ship stood behind START RACE and the button grid (and, on
// 4:3 and square windows, behind the grid's right column). On the main menu the stand keeps to the
// space between the buttons and the offer card; the garage centres it.
TEST_F(MainMenuTest, TheShipStandsClearOfTheMenuButtonsAndCentredInTheGarage) {
    Game game(nextFile());
    game.open("MainMenu");
    for (const auto& [width, height] : {std::pair{1280, 720}, {1920, 1080}, {1024, 768}, {1080, 1080}, {2560, 1080}}) {
        game.engine().platform().setScreenSize(width, height);
        ASSERT_TRUE(game.active("MainMenuPanel"));
        game.frames(2);
        const auto [left, right] = standSpanOnScreen(game, width, height);
        EXPECT_GT(left, screenLayout(*game.find("MainMenuPanel/StartRaceButton")).rect.max().x) << width;
        EXPECT_GT(left, screenLayout(*game.find("MainMenuPanel/Privacy")).rect.max().x) << width;
        EXPECT_LT(right, screenLayout(*game.find("MainMenuPanel/UnlockEverythingCard")).rect.min.x) << width;
        ASSERT_TRUE(game.click("MainMenuPanel/StartRaceButton"));
        game.frames(2);
        const auto [garageLeft, garageRight] = standSpanOnScreen(game, width, height);
        EXPECT_NEAR((garageLeft + garageRight) / 2, static_cast<float>(width) / 2, 1.0f) << width;
        ASSERT_TRUE(game.click("TopBar/BackButton"));
    }
}

// Found by playing: closing the start's ad as the menu appeared showed an empty stand for six
// frames while the models were built one a frame. The ship last confirmed stands there, in the main
// menu's side view, in the first frame the scene is drawn.
TEST_F(MainMenuTest, TheSelectedShipIsOnItsStandInTheFirstFrameDrawn) {
    for (const int ship : {1, 4}) {
        Game game(nextFile());
        game.settings().setInt(GameConstants::P_LastSelectedVehicleIndex, ship);
        game.engine().platform().setScreenSize(1280, 720);
        bool drawn = false;
        game.engine().setRenderStage([&] {
            if (drawn || !game.find("Showroom/VehiclesContainer")) return;
            drawn = true;
            const Node& container = *game.find("Showroom/VehiclesContainer");
            ASSERT_EQ(container.childCount(), 6u) << ship;
            for (std::size_t i = 0; i < container.childCount(); ++i) {
                EXPECT_EQ(container.child(i).activeInHierarchy(), static_cast<int>(i) + 1 == ship) << ship << ": model " << i + 1;
            }
            const Vec3 stand = game.find("Showroom/DisplayTransform")->position();
            EXPECT_LT(length(container.child(static_cast<std::size_t>(ship - 1)).position() - stand), 1e-3f) << ship;
            EXPECT_GT(standSpanOnScreen(game, 1280, 720).first, screenLayout(*game.find("MainMenuPanel/StartRaceButton")).rect.max().x)
                << ship << ": the main menu's side view";
        });
        ASSERT_TRUE(game.engine().scenes().load("MainMenu"));
        game.frames(1);
        EXPECT_TRUE(drawn);
    }
}

bool inside(const Rect& inner, const Rect& outer) {
    constexpr float kRounding = 0.5f;
    return inner.min.x >= outer.min.x - kRounding && inner.min.y >= outer.min.y - kRounding &&
           inner.max().x <= outer.max().x + kRounding && inner.max().y <= outer.max().y + kRounding;
}

bool apart(const Rect& a, const Rect& b) {
    const Rect overlap = intersect(a, b);
    return overlap.size.x <= 0.5f || overlap.size.y <= 0.5f;
}

// Found by playing at 1024x768: the top bar ran past both edges of the window, its BACK and STORE
// cut in half, and the garage's free-gold button lay over the ship's bars. On windows from 4:3 to
// 21:9 (and a square one), every screen's buttons and the top bar's stay on screen, the bar's
// apart, and the settings box keeps below the bar.
TEST_F(MainMenuTest, EveryMenuScreenAndItsTopBarFitWindowsOfEveryShape) {
    Game game(nextFile());
    game.open("MainMenu");
    game.frames(3);
    const struct {
        int width, height;
    } windows[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}, {1080, 1080}, {2560, 1080}};
    const char* bar[] = {"TopBar/BackButton", "TopBar/Cash", "TopBar/Gold", "TopBar/StoreButton"};
    const auto expectFits = [&](const std::string& screenName) {
        for (const auto& window : windows) {
            game.engine().platform().setScreenSize(window.width, window.height);
            const std::string where = screenName + " at " + std::to_string(window.width) + "x" + std::to_string(window.height);
            const Rect screen{{0, 0}, {static_cast<float>(window.width), static_cast<float>(window.height)}};
            for (std::size_t a = 0; a < std::size(bar); ++a) {
                const Rect first = screenLayout(*game.find(bar[a])).rect;
                EXPECT_TRUE(inside(first, screen)) << bar[a] << " leaves the window, " << where;
                for (std::size_t b = a + 1; b < std::size(bar); ++b) {
                    EXPECT_TRUE(apart(first, screenLayout(*game.find(bar[b])).rect)) << bar[a] << " overlaps " << bar[b] << ", " << where;
                }
            }
            const Node& shown = *game.find(screenName);
            for (const Button* button : shown.getComponentsInChildren<Button>()) {
                EXPECT_TRUE(inside(screenLayout(button->node()).rect, screen)) << button->node().name() << " leaves the window, " << where;
            }
        }
    };
    expectFits("MainMenuPanel");
    ASSERT_TRUE(game.click("MainMenuPanel/SettingsButton"));
    expectFits("SettingsPanel");
    for (const auto& window : windows) {
        game.engine().platform().setScreenSize(window.width, window.height);
        EXPECT_TRUE(apart(screenLayout(*game.find("SettingsPanel/Box")).rect, screenLayout(*game.find("TopCanvas/Canvas/TopBar")).rect))
            << window.width << "x" << window.height;
    }
    ASSERT_TRUE(game.click("SettingsPanel/BackButton"));
    ASSERT_TRUE(game.click("MainMenuPanel/StartRaceButton"));
    expectFits("VehicleSelectionPanel");
    for (const auto& window : windows) {
        game.engine().platform().setScreenSize(window.width, window.height);
        EXPECT_TRUE(apart(screenLayout(*game.find("VehicleSelectionPanel/GetFreeCoinsButton")).rect,
                          screenLayout(*game.find("VehicleSelectionPanel/SpecificationPanel")).rect))
            << window.width << "x" << window.height;
    }
    ASSERT_TRUE(game.click("VehicleSelectionPanel/BuyWithCashButton"));
    ASSERT_TRUE(game.click("VehicleSelectionPanel/SelectVehicleButton"));
    expectFits("RegionSelectionPanel");
    ASSERT_TRUE(game.click("RegionSelectionPanel/RegionButtons/Region-1"));
    game.frames(20);
    expectFits("LevelSelection-R1");
    ASSERT_TRUE(game.click("TopBar/StoreButton"));
    expectFits("StorePanel");
}

// Also found by playing: the garage showed only from the second frame drawn, after one of the main menu.
TEST_F(MainMenuTest, TheSuccessScreensShipButtonOpensTheGarageOnce) {
    Game game(nextFile());
    GameConstants::OpenVehicleSelection = true;
    bool drawn = false;
    game.engine().setRenderStage([&] {
        if (drawn || !game.find("MainMenuPanel")) return;
        drawn = true;
        EXPECT_TRUE(game.active("VehicleSelectionPanel")) << "in the first frame drawn";
        EXPECT_FALSE(game.active("MainMenuPanel")) << "in the first frame drawn";
    });
    ASSERT_TRUE(game.engine().scenes().load("MainMenu"));
    game.frames(3);
    EXPECT_TRUE(drawn);
    game.engine().setRenderStage({});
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

// Found by playing: where no browser opened (or it opened behind the game), the press showed
// nothing at all. A note says what became of the address, and names it, for a few seconds.
TEST_F(MainMenuTest, RateUsSaysWhetherABrowserOpenedAndWhere) {
    for (const bool browserOpens : {true, false}) {
        Game game(nextFile());
        game.engine().platform().setUrlOpener([browserOpens](const std::string&) { return browserOpens; });
        game.open("MainMenu");
        game.frames(3);
        EXPECT_FALSE(game.active("MainMenuPanel/LinkNote"));
        ASSERT_TRUE(game.click("MainMenuPanel/RateUsButton"));
        EXPECT_TRUE(game.active("MainMenuPanel/LinkNote"));
        EXPECT_EQ(game.text("MainMenuPanel/LinkNote/Text"),
                  browserOpens ? "Opening your browser at\nhttps://example.org/hoverrace/rate"
                               : "No browser could be opened here.\nVisit https://example.org/hoverrace/rate");
        game.seconds(4.5);
        EXPECT_TRUE(game.active("MainMenuPanel/LinkNote")) << "shown until its five seconds are up";
        game.seconds(1);
        EXPECT_FALSE(game.active("MainMenuPanel/LinkNote"));
    }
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
