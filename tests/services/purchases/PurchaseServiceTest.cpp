/*
 * Tests the shop from product file to player's choice: loading products from JSON, simulating
 * purchases, remembering owned unlocks on disk, and asking through a sheet in a running engine.
 * Purchase results come back through two callbacks, one for a completed purchase and one for other
 * outcomes, and they arrive after the request has returned. The service tests therefore call
 * deliverDueAnswers() before reading results, while the sheet test runs engine frames instead.
 * Files are written into a temporary folder, and the captured log shows what was reported.
 */
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/purchases/ProductCatalogue.h"
#include "services/purchases/PurchaseSheet.h"
#include "services/purchases/SimulatedPurchaseService.h"
#include "services/purchases/SimulatedPurchases.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace hr {
namespace {
namespace fs = std::filesystem;

TEST(ProductCatalogueTest, TheShippedShopSellsThreeCashPacksThreeGoldPacksAndFourUnlocks) {
    LogCapture log;
    const std::vector<Product> products = loadProducts(contentDirectory() / "data/products.json");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    // Ten is the sum of the groups checked below, 3 cash packs + 3 gold packs + 4 unlocks, so a
    // product outside them fails here. Adding one to the shipped file means changing this number
    // too.
    ASSERT_EQ(products.size(), 10u);
    auto count = [&products](auto predicate) { return std::count_if(products.begin(), products.end(), predicate); };
    EXPECT_EQ(count([](const Product& p) { return p.consumable && p.id.starts_with("cash_pack_") && p.cash > 0; }), 3);
    EXPECT_EQ(count([](const Product& p) { return p.consumable && p.id.starts_with("gold_pack_") && p.gold > 0; }), 3);
    for (const char* unlock : {"remove_ads", "unlock_all_ships", "unlock_all_levels", "unlock_everything"}) {
        // Expecting exactly 1 catches a missing unlock, a duplicate id, an unlock marked
        // consumable and one without a price.
        EXPECT_EQ(count([unlock](const Product& p) { return p.id == unlock && !p.consumable && !p.price.empty(); }), 1)
            << unlock;
    }
}

TEST(ProductCatalogueTest, ADamagedFileGivesOneClearLineAndAnEmptyShop) {
    // Each case pairs a broken file with a piece of text its error line must contain. An entry
    // with empty text becomes a folder instead of a file. The last entry is well-formed JSON,
    // padded with 300 * 1024 = 307200 characters, so only its size can be the reason for refusing
    // it.
    const struct {
        const char* what;
        std::string text;
        const char* named; // what the error line must point at
    } cases[] = {
        {"not JSON", "{\"products\": [", "not valid JSON"},
        {"a folder", "", "cannot read"},
        {"no list", "{\"items\": []}", "\"products\" list"},
        {"entry not an object", "{\"products\": [3]}", "products[0]"},
        {"id missing", R"({"products": [{"title": "A", "price": "$1", "consumable": true}]})", "\"id\" is missing"},
        {"id with a slash", R"({"products": [{"id": "../x", "title": "A", "price": "$1", "consumable": true}]})", "\"id\""},
        {"empty title", R"({"products": [{"id": "a", "title": "", "price": "$1", "consumable": true}]})", "\"title\""},
        {"price a number", R"({"products": [{"id": "a", "title": "A", "price": 1, "consumable": true}]})", "\"price\""},
        {"consumable a text", R"({"products": [{"id": "a", "title": "A", "price": "$1", "consumable": "yes"}]})", "\"consumable\""},
        {"negative pack", R"({"products": [{"id": "a", "title": "A", "price": "$1", "consumable": true, "cash": -5}]})", "\"cash\""},
        {"huge pack", R"({"products": [{"id": "a", "title": "A", "price": "$1", "consumable": true, "gold": 99999999999}]})", "\"gold\""},
        {"listed twice", R"({"products": [{"id": "a", "title": "A", "price": "$1", "consumable": true},
                                          {"id": "a", "title": "B", "price": "$2", "consumable": false}]})", "twice"},
        {"too large", "{\"products\": [], \"padding\": \"" + std::string(300 * 1024, 'x') + "\"}", "bytes"},
    };
    TempDir temp;
    const fs::path file = temp.path / "products.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The path is reused by all the cases, and one of them leaves a folder there, which an
        // output stream could not open as a file.
        fs::remove_all(file);
        // The stream in the else branch is a temporary, closed at the end of its statement, so the
        // text is on disk before loadProducts() reads it.
        if (c.text.empty()) fs::create_directory(file);
        else std::ofstream(file, std::ios::trunc) << c.text;
        // Declared inside the loop so that the count of one error applies to this case alone.
        LogCapture log;
        EXPECT_TRUE(loadProducts(file).empty());
        ASSERT_EQ(log.count(LogLevel::Error), 1);
        EXPECT_TRUE(log.contains(c.named)) << log.lines().front().text;
        EXPECT_TRUE(log.contains("the shop is empty"));
    }
    LogCapture log;
    EXPECT_TRUE(loadProducts(temp.path / "absent.json").empty());
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "a missing file is said once too";
}

// The fourth value makes the pack consumable and the unlock below not, which decides whether a
// purchase is still owned later.
Product pack() { return {"pack", "Pack", "$1", true, 100, 0}; }
Product unlock() { return {"unlock", "Unlock", "$2", false, 0, 0}; }

// One purchase request of every mode: exactly one completion for a purchase, none otherwise.
TEST(SimulatedPurchaseServiceTest, EachModeEndsAPurchaseItsWayAndAnswersOnlyAtTheNextDelivery) {
    const struct {
        PurchaseMode mode;
        PurchaseOutcome outcome;
    } cases[] = {{PurchaseMode::Ok, PurchaseOutcome::Purchased}, {PurchaseMode::Cancel, PurchaseOutcome::Cancelled},
                 {PurchaseMode::Fail, PurchaseOutcome::Failed}, {PurchaseMode::Pending, PurchaseOutcome::Pending}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(outcomeName(c.outcome)));
        // The empty second argument is the account path; this test keeps no purchases on disk.
        SimulatedPurchaseService service({pack()}, {});
        service.setMode(c.mode);
        int completed = 0;
        std::vector<PurchaseOutcome> others;
        service.purchase("pack", [&completed](const Product&) { ++completed; },
                         [&others](std::string_view, PurchaseOutcome outcome) { others.push_back(outcome); });
        // Neither count can be negative, so a sum of zero means that neither callback has run yet.
        EXPECT_EQ(completed + others.size(), 0u) << "nothing is answered inside the request";
        service.deliverDueAnswers();
        // The second delivery proves that an answer is not repeated: with Cancel, others must
        // still hold one Cancelled, not two.
        service.deliverDueAnswers();
        EXPECT_EQ(completed, c.outcome == PurchaseOutcome::Purchased ? 1 : 0);
        EXPECT_EQ(others, c.outcome == PurchaseOutcome::Purchased ? std::vector<PurchaseOutcome>{}
                                                                  : std::vector<PurchaseOutcome>{c.outcome});
    }
}

TEST(SimulatedPurchaseServiceTest, AnUnknownProductFailsAndAskingWithoutASheetCancels) {
    SimulatedPurchaseService service({pack()}, {});
    std::vector<PurchaseOutcome> outcomes;
    auto record = [&outcomes](std::string_view, PurchaseOutcome outcome) { outcomes.push_back(outcome); };
    LogCapture log;
    // With Ok set, the failure that follows can only come from the unknown id, not from the mode.
    service.setMode(PurchaseMode::Ok);
    service.purchase("no_such_thing", [](const Product&) { FAIL(); }, record);
    // Ask needs someone to decide, and no sheet is attached here, so the request ends as
    // Cancelled. Both answers come from the single delivery below, in the order of the requests.
    service.setMode(PurchaseMode::Ask);
    service.purchase("pack", [](const Product&) { FAIL(); }, record);
    service.deliverDueAnswers();
    EXPECT_EQ(outcomes, (std::vector<PurchaseOutcome>{PurchaseOutcome::Failed, PurchaseOutcome::Cancelled}));
    EXPECT_TRUE(log.contains("no_such_thing"));
}

TEST(SimulatedPurchaseServiceTest, OwnedUnlocksAreRememberedInTheAccountFileAndRestoredOnce) {
    TempDir temp;
    const fs::path account = temp.path / "purchases.json";
    {
        // The inner block destroys this service before the next one is built, so the account file
        // is all that can carry ownership across.
        SimulatedPurchaseService first({pack(), unlock()}, account);
        first.setMode(PurchaseMode::Ok);
        first.purchase("unlock", [](const Product&) {});
        first.purchase("pack", [](const Product&) {});
        first.deliverDueAnswers();
    }
    SimulatedPurchaseService next({pack(), unlock()}, account);
    std::vector<std::string> restored;
    next.restorePurchases([&restored](const Product& product) { restored.push_back(product.id); });
    next.deliverDueAnswers();
    // A second delivery would add "unlock" again if the restore were answered twice.
    next.deliverDueAnswers();
    EXPECT_EQ(restored, std::vector<std::string>{"unlock"}) << "packs are used up, unlocks stay owned";

    // Cuts the JSON off in the middle of the list. The service built on it must own nothing and
    // log one error.
    std::ofstream(account, std::ios::trunc) << "{\"owned\": [";
    LogCapture log;
    SimulatedPurchaseService damaged({pack(), unlock()}, account);
    EXPECT_FALSE(damaged.owns("unlock"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);

    // The file has to go first, because a directory cannot be created where a regular file exists.
    fs::remove(account);
    fs::create_directories(account); // a folder in its place aborted the game on a stream error
    SimulatedPurchaseService folder({pack(), unlock()}, account);
    EXPECT_FALSE(folder.owns("unlock"));
    // The same log has been capturing since the damaged file, so 2 means one further error for the
    // folder.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    // This is the system's own message for EISDIR on Linux and macOS, so the log must carry the
    // cause and not just a general failure.
    EXPECT_TRUE(log.contains("Is a directory"));
}

// The sheet over a running engine: the player's own Buy and Cancel decide.
struct PurchaseSheetTest : ::testing::Test {
    PurchaseSheetTest() {
        // The service gets no account file, and no mode is set here or in the test, which relies
        // on the installed service asking through the sheet.
        service = std::make_shared<SimulatedPurchaseService>(std::vector<Product>{pack(), unlock()}, fs::path{});
        installSimulatedPurchaseService(engine, service);
    }
    bool sheetOpen() {
        Node* sheet = engine.scenes().findPath("PurchaseSheet");
        // A sheet that is missing from the scene counts as closed, just like one that is inactive
        // or has an inactive parent.
        return sheet && sheet->activeInHierarchy();
    }
    // The path must lead to an existing node with a Text, so call this only once the sheet is
    // known to be open.
    std::string text(const char* path) { return engine.scenes().findPath(path)->getComponent<Text>()->text(); }

    Engine engine;
    std::shared_ptr<SimulatedPurchaseService> service;
};

TEST_F(PurchaseSheetTest, TheSheetShowsTheProductAndItsButtonsDecide) {
    int completed = 0;
    std::vector<PurchaseOutcome> others;
    // The counters are captured by reference and shared by all three requests, so the expected
    // values below add up over the whole test.
    auto buy = [&] {
        service->purchase("unlock", [&completed](const Product&) { ++completed; },
                          [&others](std::string_view, PurchaseOutcome outcome) { others.push_back(outcome); });
    };
    buy();
    // Nothing here calls deliverDueAnswers(); running frames is what lets the sheet open and the
    // answers arrive.
    engine.runFrames(2);
    ASSERT_TRUE(sheetOpen());
    EXPECT_EQ(text("PurchaseSheet/Panel/Title"), "Unlock");
    EXPECT_EQ(text("PurchaseSheet/Panel/Price"), "$2");
    buy(); // a second request while the player decides
    engine.runFrames(2);
    // The second request fails at once while the first stays undecided, so completed is still 0
    // and the sheet keeps waiting for a button.
    EXPECT_EQ(others, std::vector<PurchaseOutcome>{PurchaseOutcome::Failed});
    EXPECT_EQ(completed, 0);

    ASSERT_TRUE(engine.ui().click(*engine.scenes().findPath("PurchaseSheet/BuyButton")));
    engine.runFrames(2);
    EXPECT_FALSE(sheetOpen());
    // Exactly 1, because Buy completes the first request only; the refused second one must not
    // complete as well.
    EXPECT_EQ(completed, 1);

    // Asking again after the sheet has closed must work. Cancel then leaves completed at 1 and
    // adds Cancelled behind the earlier Failed, which is why only the last outcome is compared.
    buy();
    engine.runFrames(2);
    ASSERT_TRUE(engine.ui().click(*engine.scenes().findPath("PurchaseSheet/CancelButton")));
    engine.runFrames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(others.back(), PurchaseOutcome::Cancelled);
}

} // namespace
} // namespace hr
