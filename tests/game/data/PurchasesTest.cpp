/*
 * Buys the products of a simulated shop through on-screen offers and checks what reaches the
 * wallet, the settings flags and the log. A click on an offer's node goes to the purchase service,
 * whose mode decides the answer, and a completed purchase runs the grant bound to that offer.
 * Packs pay into the shared VirtualCurrency wallet, while unlocks set flags in the engine's store.
 * Frames are run after each press so that the answer can arrive before results are read.
 */
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Text.h"
#include "game/data/GameDB.h"
#include "game/data/GameServices.h"
#include "game/data/IsConsumableIAPurchaised.h"
#include "game/data/PurchaseButton.h"
#include "game/data/PurchaseGrants.h"
#include "game/data/VirtualCurrency.h"
#include "services/purchases/SimulatedPurchaseService.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace hr {
namespace {

const std::vector<const char*> kFlags = {"RemoveAds", "UnlockAllWeapons", "UnlockAllLevels", "UnlockEverything"};

// What the shop's unlocks set; packs set no flag.
const std::map<std::string, std::vector<const char*>> kUnlockFlags = {
    {"remove_ads", {"RemoveAds"}},
    {"unlock_all_ships", {"UnlockAllWeapons"}},
    {"unlock_all_levels", {"UnlockAllLevels"}},
    {"unlock_everything", {"UnlockEverything", "RemoveAds", "UnlockAllWeapons", "UnlockAllLevels"}},
};

// Counts matching lines, with the text found anywhere in the line, not just at its start.
int designEvents(const LogCapture& log, std::string_view prefix) {
    int count = 0;
    for (const LogLine& line : log.lines()) count += line.text.find(prefix) != std::string::npos;
    return count;
}

// The shipped shop behind the running services, and a store scene with a wallet and one offer per
// product, each bound to its grant the way the store binds them.
struct PurchasesTest : ::testing::Test {
    PurchasesTest() {
        // ASSERT macros cannot be used in a constructor, so a failed start is recorded here and
        // the set-up carries on.
        EXPECT_TRUE(startPurchaseService(engine, "ok", {}));
        services = &createGameServices(engine);
        // A borrowed pointer to the service held in services. The cast gives null for any other
        // kind of service, and the product loop below uses the pointer without a check.
        shop = dynamic_cast<SimulatedPurchaseService*>(services->purchases.get());
        wallet = &scene.createRoot("VirtualCurrency").addComponent<VirtualCurrency>();
        Node& canvas = scene.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>().fillParent();
        float x = 100;
        for (const Product& product : shop->products()) {
            Node& node = canvas.addChild(product.id);
            auto& box = node.addComponent<RectTransform>();
            // With both anchors on one point, sizeDelta is the full size of the box. Boxes 150
            // wide at steps of 170 leave gaps of 20, so no offer covers its neighbour and takes
            // its click.
            box.anchorMin = box.anchorMax = {0, 0.5f};
            box.sizeDelta = {150, 150};
            box.anchoredPosition = {x, 0};
            x += 170;
            node.addComponent<Image>();
            node.addComponent<Button>();
            auto& offer = node.addComponent<PurchaseButton>();
            offer.productId = product.id;
            offer.priceText = &node.addChild("Price").addComponent<Text>();
            if (product.id.starts_with("cash_pack_")) {
                // The amounts are copied into the lambda, so the grant does not depend on the loop
                // variable when it runs later. Both pack grants take cash first, then gold.
                offer.onPurchaseCompleted = [cash = product.cash, gold = product.gold] { PurchaseGrants::GrantCashPack(cash, gold); };
            } else if (product.id.starts_with("gold_pack_")) {
                offer.onPurchaseCompleted = [cash = product.cash, gold = product.gold] { PurchaseGrants::GrantGoldPack(cash, gold); };
            } else {
                offer.onPurchaseCompleted = PurchaseGrants::ForUnlock(product.id);
            }
            offers[product.id] = &offer;
        }
        // The price test reads its label without running a frame of its own, so it relies on
        // these.
        engine.runFrames(2);
    }

    int cash() { return wallet->GetCurrency(CurrencyTypeEnum::CASH); }
    int gold() { return wallet->GetCurrency(CurrencyTypeEnum::GOLD); }

    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Store");
    GameServices* services = nullptr;
    SimulatedPurchaseService* shop = nullptr;
    VirtualCurrency* wallet = nullptr;
    std::map<std::string, PurchaseButton*> offers;
};

TEST_F(PurchasesTest, EveryProductIsGrantedOnlyWhenBoughtAndExactlyOnce) {
    ASSERT_EQ(offers.size(), 10u);
    const struct {
        PurchaseMode mode;
        bool grants;
    } outcomes[] = {{PurchaseMode::Ok, true}, {PurchaseMode::Cancel, false}, {PurchaseMode::Fail, false},
                    {PurchaseMode::Pending, false}};
    SettingsStore& store = engine.settings();
    for (const Product& product : shop->products()) {
        for (const auto& outcome : outcomes) {
            SCOPED_TRACE(product.id + (outcome.grants ? " bought" : " not bought"));
            // Only the flags are cleared between outcomes. The wallet keeps its balance through
            // the whole test, which is why cash and gold are compared as differences.
            for (const char* flag : kFlags) store.deleteKey(flag);
            const int cashBefore = cash();
            const int goldBefore = gold();
            shop->setMode(outcome.mode);
            LogCapture log;
            // Pressed twice to catch a grant that runs only once or too often: a pack paying 500
            // cash must add 1000 in the Ok mode and 0 in the other three.
            for (int press = 0; press < 2; ++press) {
                ASSERT_TRUE(engine.ui().click(offers[product.id]->node()));
                engine.runFrames(2);
            }
            const bool isPack = product.consumable;
            const int times = outcome.grants ? 2 : 0; // a pack bought again pays again
            EXPECT_EQ(cash() - cashBefore, isPack ? times * product.cash : 0);
            EXPECT_EQ(gold() - goldBefore, isPack ? times * product.gold : 0);
            // Unlocks also log one event per completed purchase, even though the second one leaves
            // their flag at 1.
            EXPECT_EQ(designEvents(log, "DesignEvent:: {IAP_Purcha"), times); // "Purchased" and "Purchaised"
            const auto granted = kUnlockFlags.find(product.id);
            for (const char* flag : kFlags) {
                // Packs have no entry in kUnlockFlags, so for them every flag is expected to stay
                // unset.
                const bool set = outcome.grants && granted != kUnlockFlags.end() &&
                                 std::find(granted->second.begin(), granted->second.end(), std::string_view(flag)) !=
                                     granted->second.end();
                EXPECT_EQ(store.getInt(flag, 0), set ? 1 : 0) << flag;
            }
        }
    }
}

TEST_F(PurchasesTest, AnOfferShowsItsPriceAndNoServiceMeansNoPurchaseAndNoCrash) {
    EXPECT_EQ(offers["remove_ads"]->priceText->text(), "$2.99");
    // The raw shop pointer may dangle after this, so the rest of the test does not touch it.
    services->purchases.reset();
    LogCapture log;
    offers["unlock_everything"]->Buy();
    engine.runFrames(2);
    EXPECT_EQ(engine.settings().getInt("UnlockEverything", 0), 0);
    EXPECT_TRUE(log.contains("cannot be bought"));
}

TEST_F(PurchasesTest, OfferObjectsHideOnceTheirPurchaseIsBought) {
    // Each tag listed with a hiding case reacts to its own flag or to UnlockEverything. The
    // reverse does not hold: RemoveAds alone leaves an unlockEverything offer visible. Tags are
    // case-sensitive, so "removeads" matches nothing.
    const struct {
        const char* tag;
        const char* flag;
        bool hides;
    } cases[] = {{"removeAds", "RemoveAds", true},          {"removeAds", "UnlockEverything", true},
                 {"unlockAllWeapons", "UnlockAllWeapons", true}, {"unlockAllWeapons", "UnlockEverything", true},
                 {"unlockAllLevels", "UnlockAllLevels", true},   {"unlockAllLevels", "UnlockEverything", true},
                 {"unlockAllLevels", "UnlockAllWeapons", false},
                 {"unlockEverything", "UnlockEverything", true}, {"unlockEverything", "RemoveAds", false},
                 {"", "UnlockEverything", false},            {"removeads", "RemoveAds", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " after " + c.flag);
        for (const char* flag : kFlags) engine.settings().deleteKey(flag);
        engine.settings().setInt(c.flag, 1);
        Node& offer = scene.createRoot("Offer");
        Node& partner = scene.createRoot("Partner");
        // Kept inactive until the tag and partner are set, because the component makes its check
        // when the node comes alive. The results are then read without running a frame.
        offer.setActive(false);
        auto& check = offer.addComponent<IsConsumableIAPurchaised>();
        check.tagToCheck = c.tag;
        check.cam = &partner;
        offer.setActive(true);
        EXPECT_EQ(offer.activeSelf(), !c.hides);
        EXPECT_EQ(partner.activeSelf(), !c.hides);
        offer.destroy();
        partner.destroy();
        // Lets the destroyed pair go before the next case creates nodes with the same names.
        engine.runFrames(1);
    }
}

} // namespace
} // namespace hr
