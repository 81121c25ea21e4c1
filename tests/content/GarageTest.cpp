/*
 * Drives the main menu's garage through its real buttons and checks prices, ownership, selection
 * and the comparison bars. A helper starts a new Game on an unused settings file, stores the given
 * keys as saved progress and clicks through to the ships. Buying and selecting are separate steps:
 * a purchase takes the price and sets the ship's UnlockedVehicleId key, while the select button
 * changes the ship in use and goes on to the regions. Ships count from 1 in the settings and in
 * SelectedVehicleIndex, but from 0 in the vehicle array.
 */
#include "GameFixture.h"

#include "engine/ui/Image.h"
#include "game/data/GameManager.h"
#include "game/menus/SpecificationPanel.h"
#include "game/menus/VehicleSelection.h"

namespace hr {
namespace {

using testing::Game;
using testing::TempDir;

// The garage of the real menu scene, reached the way a player reaches it, on a new settings
// file for each start with the keys given.
struct GarageTest : ::testing::Test {
    // The returned reference points into `started`, so the next call leaves it dangling; a test
    // that needs several starts must take the new reference each time.
    Game& openGarage(std::initializer_list<std::pair<const char*, int>> keys = {}) {
        started.reset(); // one game at a time: the run-wide instances belong to the live one
        // The counter gives settings1.db, settings2.db and so on, so purchases of an earlier start
        // cannot leak into this one.
        started = std::make_unique<Game>(temp.path / ("settings" + std::to_string(++starts) + ".db"));
        Game& game = *started;
        // Stored before the scene opens, so the menu finds them as it would find a returning
        // player's progress.
        for (const auto& [key, value] : keys) game.settings().setInt(key, value);
        game.open("MainMenu");
        game.frames(3);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function has to return a reference.
        EXPECT_TRUE(game.click("MainMenuPanel/StartRaceButton"));
        game.frames(2);
        return game;
    }
    static std::string shown(Game& game) { return game.text("VehicleSelectionPanel/VehicleName"); }

    // Declared before `started` and therefore destroyed after it: the game ends before its folder
    // is removed.
    TempDir temp;
    int starts = 0;
    std::unique_ptr<Game> started;
};

TEST_F(GarageTest, AFreshInstallOpensOnShipOneNotOwned) {
    Game& game = openGarage();
    EXPECT_EQ(shown(game), "Comet");
    EXPECT_TRUE(game.active("VehicleSelectionPanel/LockImage"));
    EXPECT_TRUE(game.active("VehicleSelectionPanel/BuyWithCashButton"));
    EXPECT_TRUE(game.active("VehicleSelectionPanel/BuyWithCoinButton"));
    EXPECT_FALSE(game.active("VehicleSelectionPanel/SelectVehicleButton"));
    EXPECT_EQ(game.text("CashPriceText"), "1000");
    EXPECT_EQ(game.text("CoinPriceText"), "100");
    // No cash key was passed in, so this amount is the game's own starting value, exactly the
    // price of ship 1.
    EXPECT_EQ(game.text("TopBar/Cash/Amount"), "1000") << "a new player's wallet";
}

TEST_F(GarageTest, AShipCostingAllTheCashIsBoughtAndOneCashShortShowsTheNotice) {
    struct Case {
        int cash;
        bool bought;
    };
    // One below the price of 1000 and exactly on it: 999 must be refused and stay untouched, 1000
    // must buy the ship and leave 0.
    for (const Case c : {Case{999, false}, Case{1000, true}}) {
        Game& fresh = openGarage({{GameConstants::P_Cash, c.cash}});
        ASSERT_TRUE(fresh.click("VehicleSelectionPanel/BuyWithCashButton"));
        EXPECT_EQ(fresh.active("NotEnoughMoney"), !c.bought) << c.cash;
        // A default of -1 keeps a stored 0 apart from a missing key.
        EXPECT_EQ(fresh.settings().getInt(GameConstants::P_Cash, -1), c.bought ? 0 : c.cash);
        EXPECT_EQ(fresh.settings().getInt("UnlockedVehicleId_V1", 0), c.bought ? 1 : 0);
        EXPECT_EQ(fresh.text("TopBar/Cash/Amount"), std::to_string(c.bought ? 0 : c.cash));
        EXPECT_EQ(fresh.active("VehicleSelectionPanel/SelectVehicleButton"), c.bought);
        EXPECT_EQ(fresh.active("VehicleSelectionPanel/BuyWithCashButton"), !c.bought);
    }
}

TEST_F(GarageTest, BuyingWithGoldOwnsTheShipWithoutSelectingIt) {
    Game& game = openGarage({{GameConstants::P_Gold, 5000}});
    // Two pages to the right of ship 1 lead to ship 3, whose price in gold is 2000: 5000 goes down
    // to 3000.
    ASSERT_TRUE(game.click("VehicleSelectionPanel/ShowRightVehicleButton"));
    ASSERT_TRUE(game.click("VehicleSelectionPanel/ShowRightVehicleButton"));
    ASSERT_EQ(shown(game), "Halcyon");
    ASSERT_TRUE(game.click("VehicleSelectionPanel/BuyWithCoinButton"));
    EXPECT_EQ(game.settings().getInt("UnlockedVehicleId_V3", 0), 1);
    EXPECT_EQ(game.settings().getInt(GameConstants::P_Gold, -1), 3000);
    {
        // On disk at once, the ship with its price: a crash now must not keep the gold and lose the ship.
        const SettingsStore onDisk(temp.path / ("settings" + std::to_string(starts) + ".db"));
        // Read through a second store while the game is still running, so values held only in the
        // game's memory would not be found.
        EXPECT_EQ(onDisk.getInt("UnlockedVehicleId_V3", 0), 1);
        EXPECT_EQ(onDisk.getInt(GameConstants::P_Gold, -1), 3000);
    }
    // Still the 1 that the fixture sets at each start; the absent key below shows that nothing was
    // confirmed either.
    EXPECT_EQ(GameConstants::SelectedVehicleIndex, 1);
    EXPECT_FALSE(game.settings().hasKey(GameConstants::P_LastSelectedVehicleIndex));

    ASSERT_TRUE(game.click("VehicleSelectionPanel/SelectVehicleButton"));
    EXPECT_EQ(GameConstants::SelectedVehicleIndex, 3);
    EXPECT_EQ(game.settings().getInt(GameConstants::P_LastSelectedVehicleIndex, 0), 3);
    EXPECT_TRUE(game.active("RegionSelectionPanel")) << "a confirmed ship goes on to the regions";
}

TEST_F(GarageTest, PagingStopsAtTheFirstAndTheLastShip) {
    Game& game = openGarage();
    // The click itself must succeed, yet the ship stays the same; paging that wrapped round would
    // show the last ship here.
    ASSERT_TRUE(game.click("VehicleSelectionPanel/ShowLeftVehicleButton"));
    EXPECT_EQ(shown(game), "Comet");
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(game.click("VehicleSelectionPanel/ShowRightVehicleButton"));
    EXPECT_EQ(shown(game), "Eclipse");
    EXPECT_EQ(game.text("CashPriceText"), "120000");
}

TEST_F(GarageTest, TheGarageOpensOnTheShipLastConfirmed) {
    // Two keys are needed: one picks the ship on display, the other makes it owned, without which
    // the select button would be hidden.
    Game& game = openGarage({{GameConstants::P_LastSelectedVehicleIndex, 4}, {"UnlockedVehicleId_V4", 1}});
    EXPECT_EQ(shown(game), "Tempest");
    EXPECT_TRUE(game.active("VehicleSelectionPanel/SelectVehicleButton"));
}

// Ship 2 in use, ship 4 on display: bar 1 tends to the lower figure, bar 2 to the higher, in the
// better look where ship 4 is better (top speed, acceleration) and the worse one where it is not.
TEST_F(GarageTest, TheBarsCompareTheShipInUseWithTheShipOnDisplay) {
    // Ship 2 must be owned before it can be selected. Confirming it leaves the garage, and after
    // the way back two pages to the right go from ship 2 to ship 4.
    Game& game = openGarage({{"UnlockedVehicleId_V2", 1}});
    ASSERT_TRUE(game.click("VehicleSelectionPanel/ShowRightVehicleButton"));
    ASSERT_TRUE(game.click("VehicleSelectionPanel/SelectVehicleButton"));
    ASSERT_TRUE(game.click("TopBar/BackButton")) << "from the regions back to the garage";
    ASSERT_TRUE(game.click("VehicleSelectionPanel/ShowRightVehicleButton"));
    ASSERT_TRUE(game.click("VehicleSelectionPanel/ShowRightVehicleButton"));
    ASSERT_EQ(shown(game), "Tempest");
    const VehicleSelection& garage = *VehicleSelection::Instance;
    // The bars move towards their figures over time, so two seconds pass before they are compared
    // to within a thousandth.
    game.frames(120);

    const VehicleProperties& ships = GameManager::Instance->GameSettings().vehicleProperties;
    // Index 1 is ship 2 and index 3 is ship 4, as the array starts at 0.
    const VehicleSpecs& inUse = ships.vehicle[1];
    const VehicleSpecs& onShow = ships.vehicle[3];
    const SpecificationPanel& panel = *garage.specificationPanel;
    struct Figure {
        const char* name;
        float current, next;
        const Ref<Image>& bar1;
        const Ref<Image>& bar2;
    };
    for (const Figure& figure : {Figure{"top speed", inUse.TopSpeedPercentage(), onShow.TopSpeedPercentage(), panel.topSpeedBar1, panel.topSpeedBar2},
                                 Figure{"acceleration", inUse.AccelerationPercentage(), onShow.AccelerationPercentage(), panel.accelerationBar1, panel.accelerationBar2},
                                 Figure{"handling", inUse.HandlingPercentage(), onShow.HandlingPercentage(), panel.handlingBar1, panel.handlingBar2}}) {
        // With 0.4 in use and 0.6 on display, bar 1 fills to 0.4 and bar 2 to 0.6 in the high
        // look. Swap the figures and the fills stay the same while bar 2 takes the low look.
        EXPECT_NEAR(figure.bar1->fillAmount(), std::min(figure.current, figure.next), 1e-3) << figure.name;
        // The expected fill stops at 1, a full bar, so a figure of 1.2 would count as 1.
        EXPECT_NEAR(figure.bar2->fillAmount(), std::min(1.0f, std::max(figure.current, figure.next)), 1e-3) << figure.name;
        // Equal figures are no gain, so they expect the low look.
        const SpriteLook& look = figure.next > figure.current ? panel.highValueSprite : panel.lowValueSprite;
        EXPECT_EQ(figure.bar2->color, look.color) << figure.name;
    }
    // Were both colours the same, the colour checks in the loop would pass whichever look was
    // chosen.
    EXPECT_NE(panel.highValueSprite.color, panel.lowValueSprite.color) << "a gain and a loss look different";
}

TEST_F(GarageTest, BoughtUnlocksHideTheirOffers) {
    struct Case {
        const char* flag;
        bool unlockAllShown, freeGoldShown;
    };
    // The null flag is the baseline with both offers on screen, which proves that the later
    // absences come from the flag. The second flag hides one offer, the third hides both.
    for (const Case c : {Case{nullptr, true, true}, Case{"UnlockAllWeapons", false, true}, Case{"UnlockEverything", false, false}}) {
        Game& fresh = c.flag ? openGarage({{c.flag, 1}}) : openGarage();
        EXPECT_EQ(fresh.active("VehicleSelectionPanel/UnlockAllVehiclesButton"), c.unlockAllShown) << (c.flag ? c.flag : "none");
        EXPECT_EQ(fresh.active("VehicleSelectionPanel/GetFreeCoinsButton"), c.freeGoldShown) << (c.flag ? c.flag : "none");
    }
}

} // namespace
} // namespace hr
