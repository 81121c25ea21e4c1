/*
 * Plays the store on the real main menu scene, through the clicks and pad presses a player makes,
 * and checks the result in the saved balances, the active panels and the log. The fixture builds a
 * game for each start with a chosen answer from the ads and from the shop; the tests then click by
 * node path and let frames or seconds pass before they look. Panels, ads and purchases need that
 * time, so the waits are part of each sequence. The run-wide instances belong to one game, so the
 * old game must be gone before the next is built.
 */
#include "GameFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameServices.h"
#include "game/menus/Store.h"

#include <fstream>

namespace hr {
namespace {

namespace fs = std::filesystem;
using testing::Game;
using testing::TempDir;

// What a fresh settings file holds; the tests add the expected payment to these, so they hold only
// for a game that has spent and earned nothing else.
constexpr int kStartCash = 1000;
constexpr int kStartGold = 5;

// The store of the real menu scene; the ads start as the consent scene would start them.
struct StoreTest : ::testing::Test {
    // Leaves the main menu open with nothing over it. The defaults give a start without ads and
    // with purchases that succeed.
    Game& start(const std::string& ads = "nofill", const std::string& purchases = "ok") {
        game.reset(); // one game at a time: the run-wide instances belong to the live one
        // The counter gives each start a file of its own, settings1.db, then settings2.db, so a
        // test that starts several games finds the starting balances every time.
        game = std::make_unique<Game>(temp.path / ("settings" + std::to_string(++starts) + ".db"), ads, purchases);
        // Goes through the instance of the game just built, and before the menu opens, so that the
        // menu finds the ads already started.
        GameServices::instance->InitialiseAds(true);
        game->open("MainMenu");
        // With ads to show, one lies over the menu and has to be closed before the menu can be
        // clicked. The check is an EXPECT because an ASSERT cannot stand in a function that
        // returns a value.
        if (ads == "fill") {
            game->seconds(4);
            EXPECT_TRUE(game->click("AdOverlay/CloseButton")) << "the welcome ad of a start with ads";
        }
        game->frames(3);
        return *game;
    }
    // Reads the saved balance, not the label on screen; -1 for a missing entry cannot be mistaken
    // for a real balance.
    int cash() { return game->settings().getInt(GameConstants::P_Cash, -1); }
    int gold() { return game->settings().getInt(GameConstants::P_Gold, -1); }
    // A tab has no flag to ask, so its image's colour is compared with the one the store uses for
    // a pressed tab.
    bool tabPressed(const char* tab) {
        const Store& store = *Store::instance;
        return game->find(std::string("StorePanel/") + tab)->getComponent<Image>()->color == store.Pressed.color;
    }
    // Holds the button for one frame and leaves it up for another, so that two calls with the same
    // button count as two presses.
    void pad(const char* button) {
        game->engine().input().pads().setButton(0, button, true);
        game->frames(1);
        game->engine().input().pads().setButton(0, button, false);
        game->frames(1);
    }
    // Gives the last two names of the path, such as CashCard3/BuyButton, since the button's own
    // name is the same on several cards.
    std::string focusPath() {
        const Node* focus = game->engine().ui().focus().shown();
        return focus && focus->parent() ? focus->parent()->name() + "/" + focus->name() : "<none>";
    }
    // Waits for the rewarded video to load, then watches it for so many seconds and closes it.
    void watchVideo(const std::string& button, double seconds) {
        game->seconds(4);
        // A failed ASSERT here leaves only this helper; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(game->click(button));
        ASSERT_TRUE(game->active("AdOverlay")) << "a video shows";
        game->seconds(seconds);
        ASSERT_TRUE(game->click("AdOverlay/CloseButton"));
        game->frames(3);
    }

    // Declared before the game, so destroyed after it: the folder outlasts the game that keeps its
    // settings there.
    TempDir temp;
    int starts = 0;
    std::unique_ptr<Game> game;
};

TEST_F(StoreTest, TheTopBarOpensTheStoreOnTheTabOfItsButton) {
    start();
    ASSERT_TRUE(game->click("TopBar/Gold/GoldButton"));
    EXPECT_TRUE(game->active("StorePanel/GoldPanel"));
    EXPECT_FALSE(game->active("StorePanel/CashPanel"));
    EXPECT_TRUE(tabPressed("GoldBtn"));
    EXPECT_FALSE(tabPressed("CashBtn"));

    // The top bar still answers while the store is open, and switches the tab in place.
    ASSERT_TRUE(game->click("TopBar/Cash/CashButton"));
    EXPECT_TRUE(game->active("StorePanel/CashPanel"));
    EXPECT_TRUE(tabPressed("CashBtn"));
    ASSERT_TRUE(game->click("StorePanel/SpecialOfferBtn"));
    EXPECT_TRUE(game->active("StorePanel/SpecialOfferPanel"));
    EXPECT_FALSE(game->active("StorePanel/CashPanel"));
    EXPECT_TRUE(tabPressed("SpecialOfferBtn"));

    // One press leaves the store although three tabs were shown: tabs are not steps to go back
    // through.
    ASSERT_TRUE(game->click("TopBar/BackButton"));
    EXPECT_TRUE(game->active("MainMenuPanel")) << "back to the screen the store was opened from";
    EXPECT_FALSE(game->active("StorePanel"));

    // Sets the tab id by hand and shows the panel without a button, as the store picks its tab
    // when it becomes active.
    GameConstants::StoreClickId = 7;
    game->find("StorePanel")->setActive(true);
    EXPECT_TRUE(game->active("StorePanel/CashPanel")) << "any other tab id opens cash";
}

TEST_F(StoreTest, AFreeCardPaysOnlyForAVideoWatchedToTheEndAndAsksForTheNextOne) {
    start("fill");
    ASSERT_TRUE(game->click("MainMenuPanel/DailyRewardButton")); // leads to the free gold
    ASSERT_TRUE(game->click("StorePanel/CashBtn"));
    LogCapture log;
    watchVideo("FreeCashCard/BuyButton", 3);
    EXPECT_TRUE(log.contains("Store_BuyCash_FREE_Clk"));
    EXPECT_EQ(cash(), kStartCash) << "closed early: no reward";

    // 3 seconds were too short and 8.5 are enough, so the balance goes 1000, 1000, 1500. The label
    // and the log must agree with the saved amount.
    watchVideo("FreeCashCard/BuyButton", 8.5); // the next video was asked for and has loaded
    EXPECT_EQ(cash(), kStartCash + 500);
    EXPECT_EQ(game->text("TopBar/Cash/Amount"), std::to_string(kStartCash + 500));
    EXPECT_TRUE(log.contains("*** Adding Reward *** 500"));
}

TEST_F(StoreTest, WithNoVideoToShowTheNoticeOpensAndNothingIsPaid) {
    start("nofill");
    ASSERT_TRUE(game->click("TopBar/Gold/GoldButton"));
    // As long as a video is given to load elsewhere, so the notice comes from having no video and
    // not from asking too early.
    game->seconds(4);
    ASSERT_TRUE(game->click("FreeGoldCard/BuyButton"));
    EXPECT_TRUE(game->active("RewardedVideoNotAvailablePanel"));
    EXPECT_EQ(gold(), kStartGold);
    ASSERT_TRUE(game->click("RewardedVideoNotAvailablePanel/Panel/OkButton"));
    EXPECT_FALSE(game->active("RewardedVideoNotAvailablePanel"));

    ASSERT_TRUE(game->click("TopBar/BackButton"));
    ASSERT_TRUE(game->click("MainMenuPanel/StartRaceButton"));
    game->frames(8);
    ASSERT_TRUE(game->click("VehicleSelectionPanel/GetFreeCoinsButton"));
    EXPECT_TRUE(game->active("RewardedVideoNotAvailablePanel")) << "the garage answers the press the same way";
}

TEST_F(StoreTest, APurchasedPackPaysItsAmountAndBonusAndAnUnfinishedPurchasePaysNothing) {
    struct Case {
        const char* purchases;
        bool paid;
    };
    // Each case starts afresh, so the sums do not pile up: a paid pack gives 1000 + 5000 = 6000
    // cash and 5 + 10 = 15 gold, the others leave 1000 and 5. The click is logged in each case,
    // the purchase only when paid.
    for (const Case c : {Case{"ok", true}, Case{"cancel", false}, Case{"fail", false}}) {
        start("nofill", c.purchases);
        ASSERT_TRUE(game->click("TopBar/StoreButton"));
        LogCapture log;
        ASSERT_TRUE(game->click("CashCard1/BuyButton"));
        game->frames(5);
        EXPECT_TRUE(log.contains("Store_BuyCash_5000_Clk")) << c.purchases;
        EXPECT_EQ(log.contains("IAP_Purchaised_Cash_5000"), c.paid) << c.purchases;
        EXPECT_EQ(cash(), kStartCash + (c.paid ? 5000 : 0)) << c.purchases;
        EXPECT_EQ(gold(), kStartGold + (c.paid ? 10 : 0)) << c.purchases;
    }
}

TEST_F(StoreTest, NothingOwnedIsOfferedRightAfterAPurchaseOrARestore) {
    const char* const offers[] = {"RemoveAdsOffer", "UnlockAllShipsOffer", "UnlockAllLevelsOffer", "UnlockEverythingOffer"};
    // One digit for each offer in the order of the list, 1 for shown: 1101 means that only the
    // levels, the third, are gone.
    auto onSale = [this, &offers] {
        std::string shown;
        for (const char* offer : offers) shown += game->active(offer) ? "1" : "0";
        return shown;
    };
    start("nofill", "ok");
    ASSERT_TRUE(game->click("TopBar/StoreButton"));
    ASSERT_TRUE(game->click("StorePanel/SpecialOfferBtn"));
    EXPECT_FALSE(game->text("UnlockEverythingOffer/BuyButton/PriceText").empty()) << "the price from the shop";
    ASSERT_TRUE(game->click("UnlockAllLevelsOffer/BuyButton"));
    game->frames(5);
    EXPECT_EQ(onSale(), "1101") << "the bought offer goes";
    game->frames(1);
    // Equal margins left of the first card and right of the last show that the row closed the gap
    // and stayed centred. The frame before lets the layout follow the change.
    const Rect page = screenLayout(*game->find("SpecialOfferPanel/SpecialOfferScrollRect")).rect;
    const Rect first = screenLayout(*game->find("RemoveAdsOffer")).rect;
    const Rect last = screenLayout(*game->find("UnlockEverythingOffer")).rect;
    EXPECT_NEAR(first.min.x - page.min.x, page.max().x - last.max().x, 1) << "the offers left close up in the middle";
    EXPECT_FALSE(game->active("SpecialOfferScrollRect/Cards/AllOwnedText"));
    ASSERT_TRUE(game->click("UnlockEverythingOffer/BuyButton"));
    game->frames(5);
    for (const char* flag : {"UnlockEverything", "RemoveAds", "UnlockAllWeapons", "UnlockAllLevels"}) {
        EXPECT_EQ(game->settings().getInt(flag, 0), 1) << flag;
    }
    EXPECT_EQ(onSale(), "0000") << "what the complete unlock includes goes with it, without reopening the page";
    game->frames(1);
    EXPECT_TRUE(game->active("SpecialOfferScrollRect/Cards/AllOwnedText")) << "an empty page says why";
    ASSERT_TRUE(game->click("TopBar/BackButton"));
    EXPECT_FALSE(game->active("MainMenuPanel/RemoveAdsButton"));
    EXPECT_FALSE(game->active("MainMenuPanel/UnlockEverythingCard"));

    // A later start on a fresh settings file: the account's unlocks come back, and are not for sale.
    const fs::path account = temp.path / "account.json";
    // The unnamed stream closes at the end of this statement, so the account is fully written
    // before the game reads it.
    std::ofstream(account) << R"({"owned": ["unlock_all_ships", "unlock_all_levels"]})";
    game.reset();
    // Built directly because start() takes no account file.
    game = std::make_unique<Game>(temp.path / "restored.db", "nofill", "ok", account);
    game->settings().setInt("UnlockedVehicleId_V1", 1); // the unlocks open no ship: one is needed to go on
    game->open("MainMenu");
    game->frames(3);
    ASSERT_TRUE(game->click("TopBar/StoreButton"));
    ASSERT_TRUE(game->click("StorePanel/SpecialOfferBtn"));
    // Ships and levels are owned, the second and third offers; the other two stay on sale.
    EXPECT_EQ(onSale(), "1001");
    ASSERT_TRUE(game->click("TopBar/BackButton"));
    ASSERT_TRUE(game->click("MainMenuPanel/StartRaceButton"));
    game->frames(8);
    ASSERT_TRUE(game->click("VehicleSelectionPanel/SelectVehicleButton"));
    ASSERT_TRUE(game->active("RegionSelectionPanel"));
    EXPECT_FALSE(game->active("RegionSelectionPanel/UnlockAllRegionsButton"));
}

TEST_F(StoreTest, TheNotEnoughMoneyNoticeLeadsToTheStoreOrAFreeVideo) {
    start("fill");
    game->settings().setInt("UnlockedVehicleId_V1", 1);
    ASSERT_TRUE(game->click("MainMenuPanel/StartRaceButton"));
    game->frames(8);
    ASSERT_TRUE(game->click("VehicleSelectionPanel/ShowRightVehicleButton"));
    ASSERT_TRUE(game->click("VehicleSelectionPanel/BuyWithCoinButton"));
    ASSERT_TRUE(game->active("NotEnoughMoney"));
    ASSERT_TRUE(game->click("NotEnoughMoney/Panel/CrossButton"));
    EXPECT_FALSE(game->active("NotEnoughMoney"));

    ASSERT_TRUE(game->click("VehicleSelectionPanel/BuyWithCoinButton"));
    game->seconds(4);
    ASSERT_TRUE(game->click("NotEnoughMoney/Panel/GetMoreCoinsButton"));
    ASSERT_TRUE(game->active("AdOverlay"));
    game->seconds(8.5);
    ASSERT_TRUE(game->click("AdOverlay/CloseButton"));
    EXPECT_EQ(gold(), kStartGold + 100);

    // The notice opens again because even 5 + 100 = 105 gold does not buy this ship.
    ASSERT_TRUE(game->click("VehicleSelectionPanel/BuyWithCoinButton"));
    ASSERT_TRUE(game->click("NotEnoughMoney/Panel/StoreButton"));
    EXPECT_TRUE(game->active("StorePanel/CashPanel"));
    ASSERT_TRUE(game->click("TopBar/BackButton"));
    EXPECT_TRUE(game->active("VehicleSelectionPanel")) << "back where the store was opened";
}

// The purchase sheet asks; the pad's B (or Escape) says no, as CANCEL does, and nothing is paid.
TEST_F(StoreTest, ThePadsBCancelsThePurchaseSheet) {
    // With this answer the purchase waits on the sheet for the player instead of settling by
    // itself.
    start("nofill", "ask");
    ASSERT_TRUE(game->click("TopBar/StoreButton"));
    ASSERT_TRUE(game->click("CashCard1/BuyButton"));
    ASSERT_TRUE(game->active("PurchaseSheet/CancelButton"));
    pad("B");
    EXPECT_FALSE(game->active("PurchaseSheet/CancelButton"));
    EXPECT_TRUE(game->active("StorePanel")) << "only the sheet went, not the store under it";
    EXPECT_EQ(cash(), kStartCash);
}

// Where a row holds more cards than its view shows (here the view is narrowed to about three cards:
// every window shows the whole of today's rows), the pad's focus reaches the last one, out of view
// at first: the row scrolls it into view, and A buys it.
TEST_F(StoreTest, WhereARowIsWiderThanItsViewThePadScrollsTheLastCardIntoViewAndBuysIt) {
    start("nofill", "ok");
    ASSERT_TRUE(game->click("TopBar/StoreButton"));
    // The size is an offset from the full width: 1320 - 1920 = -600 leaves a view of 1320 units.
    game->find("CashPanel/CashScrollRect")->getComponent<RectTransform>()->sizeDelta.x = 1320 - 1920; // of the 1920 units across
    ASSERT_TRUE(game->click("StorePanel/CashBtn"));
    const Rect viewport = screenLayout(*game->find("CashPanel/CashScrollRect")).rect;
    const auto lastCard = [this] { return screenLayout(*game->find("CashCard3/BuyButton")).rect; };
    ASSERT_FALSE(viewport.contains(lastCard().centre())) << "the page starts at its first card";
    EXPECT_FALSE(game->click("CashCard3/BuyButton")) << "out of a finger's reach";

    for (const char* way : {"DpadDown", "DpadDown", "DpadRight", "DpadRight"}) pad(way);
    ASSERT_EQ(focusPath(), "CashCard3/BuyButton");
    // Measured after the focus has moved, as scrolling shifts the card; the viewport itself stays
    // put. The small tolerance on the right edge allows for float rounding.
    const Rect card = screenLayout(*game->find("CashCard3")).rect;
    EXPECT_GE(card.min.x, viewport.min.x) << "the whole card shows, not only its button";
    EXPECT_LE(card.max().x, viewport.max().x + 0.01f) << "the whole card shows, not only its button";
    pad("A");
    game->frames(5);
    // The amounts belong to the third card alone, 41000 cash and 125 gold in the end, so they also
    // prove which card was bought.
    EXPECT_EQ(cash(), kStartCash + 40000);
    EXPECT_EQ(gold(), kStartGold + 120);
}

} // namespace
} // namespace hr
