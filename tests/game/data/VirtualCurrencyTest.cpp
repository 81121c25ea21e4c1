/*
 * Checks the wallet against a settings store kept in a temporary file, so a balance can be
 * compared in three places: the engine's live settings, the file as a second store reads it, and
 * the labels on screen. The tests add a wallet and run frames to bring in the starting balances,
 * then pay or spend and look at those places again. The wallet also announces its balances through
 * a static event, which the last label test uses indirectly and another listens to directly.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/data/VirtualCurrency.h"
#include "game/data/VirtualCurrencyTextUI.h"

#include "support/EngineOnDisk.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace hr {
namespace {
namespace fs = std::filesystem;

// A scene with a wallet whose two balance labels are wired, on a store kept in a file, so every
// check of a write can also ask whether it reached the disk.
struct VirtualCurrencyTest : ::testing::Test {
    // The node stays inactive until both labels are in the wallet's lists, so whatever the wallet
    // does on waking already finds them.
    VirtualCurrency& addWallet() {
        Node& node = scene.createRoot("VirtualCurrency");
        node.setActive(false); // built as a scene builder would, then woken
        VirtualCurrency& created = node.addComponent<VirtualCurrency>();
        created.CashCurrencyText.push_back(&scene.createRoot("Cash-Text").addComponent<Text>());
        created.GoldCurrencyText.push_back(&scene.createRoot("Gold-Text").addComponent<Text>());
        node.setActive(true);
        return created;
    }
    /// What a fresh process would read from the file.
    int onDiskInt(const char* key) const { return SettingsStore(file).getInt(key, -999); }
    // Expects a node of that name with a Text on it.
    std::string label(const char* name) { return engine.scenes().findNode(name)->getComponent<Text>()->text(); }

    // The order of these members matters. They are built from top to bottom: the directory before
    // the path inside it, the path before the engine that opens it, the engine before its scene.
    // They are destroyed in reverse, so the engine is gone before its directory.
    TempDir temp;
    fs::path file = temp.path / "settings.db";
    Engine engine{settingsIn(file)};
    Scene& scene = engine.scenes().createEmpty("Menu");
};

// Cash of 0 or less is refilled to 1000 only while TutorialShown is 0. Gold is given only when its
// key is missing, whatever the flag says, so a saved 12 stays 12 and a missing one becomes 5.
TEST_F(VirtualCurrencyTest, TheWalletStartGivesANewPlayerTheStartingBalancesAndRefillsCashUntilTheTutorial) {
    struct Case {
        const char* what;
        // An empty optional leaves the key out of the store, which is a different case from a
        // saved 0.
        std::optional<int> cash, gold;
        int tutorialShown;
        int expectedCash, expectedGold;
    };
    const Case cases[] = {
        {"fresh install", std::nullopt, std::nullopt, 0, 1000, 5},
        {"broke before the tutorial", 0, 12, 0, 1000, 12},
        {"in debt before the tutorial", -50, 12, 0, 1000, 12},
        {"broke after the tutorial", 0, 12, 1, 0, 12},
        {"saved balances", 300, 7, 0, 300, 7},
        {"gold missing", 300, std::nullopt, 1, 300, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore& store = engine.settings();
        // One engine serves all cases, so the keys of the previous case must go before the new
        // ones are set.
        store.deleteAll();
        if (c.cash) store.setInt("CASH", *c.cash);
        if (c.gold) store.setInt("GOLD", *c.gold);
        store.setInt("TutorialShown", c.tutorialShown);
        // Puts the saved values in the file, so that a balance such as 300 can be read there even
        // if the wallet has no reason to write it.
        store.flush();
        VirtualCurrency& wallet = addWallet();
        engine.runFrames(1);
        EXPECT_EQ(onDiskInt("CASH"), c.expectedCash);
        EXPECT_EQ(onDiskInt("GOLD"), c.expectedGold);
        EXPECT_EQ(label("Cash-Text"), std::to_string(c.expectedCash));
        EXPECT_EQ(label("Gold-Text"), std::to_string(c.expectedGold));
        // The labels are roots of their own and do not go with the wallet's node. The next case
        // creates nodes of the same names, and label() finds them by name.
        wallet.node().destroy();
        engine.scenes().findNode("Cash-Text")->destroy();
        engine.scenes().findNode("Gold-Text")->destroy();
        engine.runFrames(1);
    }
}

// The starting balances must be in place before the payment is added: 1000 + 500 gives 1500 and 5
// + 50 gives 55. A first frame that wrote them afterwards would wipe out the payment.
TEST_F(VirtualCurrencyTest, APaymentBeforeTheWalletsFirstFrameLandsOnTheStartingBalance) {
    VirtualCurrency& wallet = addWallet();
    // Waking the node is enough to set the instance; no frame has run yet.
    ASSERT_EQ(VirtualCurrency::instance.get(), &wallet);
    // A result panel woken in the same batch may pay before the wallet has had its first frame.
    wallet.AddCurrency(CurrencyTypeEnum::CASH, 500);
    wallet.AddCurrency(CurrencyTypeEnum::GOLD, 50);
    engine.runFrames(2);
    EXPECT_EQ(onDiskInt("CASH"), 1500);
    EXPECT_EQ(onDiskInt("GOLD"), 55);
    EXPECT_EQ(label("Cash-Text"), "1500");
}

TEST_F(VirtualCurrencyTest, EveryChangeIsFlushedAndAnnouncedCashFirst) {
    VirtualCurrency& wallet = addWallet();
    engine.runFrames(1);
    std::vector<std::pair<int, CurrencyTypeEnum>> heard;
    // The event is static and the lambda refers to a local vector, so the listener has to be
    // removed before the test returns. The checks in between are EXPECTs, which do not leave the
    // test early.
    const int listener = VirtualCurrency::OnUpdateVirtualCurrencyUIEvent.add(
        [&heard](int value, CurrencyTypeEnum type) { heard.emplace_back(value, type); });

    wallet.AddCurrency(CurrencyTypeEnum::CASH, 250);
    // One payment is heard twice, first as the new cash, 1000 + 250, then as the untouched gold.
    EXPECT_EQ(heard, (std::vector<std::pair<int, CurrencyTypeEnum>>{{1250, CurrencyTypeEnum::CASH},
                                                                    {5, CurrencyTypeEnum::GOLD}}));
    EXPECT_EQ(onDiskInt("CASH"), 1250);

    heard.clear();
    // Changes the label without the wallet's knowledge, so the 5 can only return if the call
    // rewrites a balance that did not change.
    engine.scenes().findNode("Gold-Text")->getComponent<Text>()->setText("stale");
    wallet.AddCurrency(CurrencyTypeEnum::GOLD, 0);
    EXPECT_EQ(heard.size(), 2u) << "adding nothing still announces";
    EXPECT_EQ(label("Gold-Text"), "5") << "and still rewrites the labels";

    // Spending does not test the balance: the caller does.
    wallet.SpendCash(5000);
    // 1250 - 5000: the balance goes below zero and is saved that way.
    EXPECT_EQ(wallet.GetCurrency(CurrencyTypeEnum::CASH), -3750);
    EXPECT_EQ(onDiskInt("CASH"), -3750);
    VirtualCurrency::OnUpdateVirtualCurrencyUIEvent.remove(listener);
}

TEST_F(VirtualCurrencyTest, BalanceLabelsFollowTheirOwnCurrencyOnlyWhileActive) {
    auto addLabel = [this](const char* name, CurrencyTypeEnum type) -> Text& {
        Node& node = scene.createRoot(name);
        Text& text = node.addComponent<Text>();
        text.setText("-");
        node.addComponent<VirtualCurrencyTextUI>().type = type;
        return text;
    };
    Text& cash = addLabel("TopBarCash", CurrencyTypeEnum::CASH);
    Text& gold = addLabel("TopBarGold", CurrencyTypeEnum::GOLD);
    Text& both = addLabel("TopBarBoth", CurrencyTypeEnum::BOTH);
    Text& hidden = addLabel("HiddenCash", CurrencyTypeEnum::CASH);
    // Hidden before the wallet exists, so this label misses the starting balances and the gold
    // payment.
    hidden.node().setActive(false);
    VirtualCurrency& wallet = addWallet();
    engine.runFrames(1);
    EXPECT_EQ(cash.text(), "1000");
    EXPECT_EQ(gold.text(), "5");

    wallet.AddCurrency(CurrencyTypeEnum::GOLD, 20);
    EXPECT_EQ(gold.text(), "25");
    EXPECT_EQ(both.text(), "-") << "BOTH names no balance";
    EXPECT_EQ(hidden.text(), "-") << "an inactive label keeps its old text";
    hidden.node().setActive(true);
    // The label is read after a further change, 1000 + 1, so this does not settle whether waking
    // alone would refresh it.
    wallet.AddCurrency(CurrencyTypeEnum::CASH, 1);
    EXPECT_EQ(hidden.text(), "1001");
}

// The live settings show 1000 + 10000 while the file still holds 1000. ResetCurrency does reach
// the file, under a key of its own, Currency.
TEST_F(VirtualCurrencyTest, TheDevelopersTopUpAddsTenThousandOfEachWithoutFlushing) {
    VirtualCurrency& wallet = addWallet();
    engine.runFrames(1);
    wallet.Add1000Currencey();
    EXPECT_EQ(engine.settings().getInt("CASH"), 11000);
    EXPECT_EQ(engine.settings().getInt("GOLD"), 10005);
    EXPECT_EQ(onDiskInt("CASH"), 1000);
    wallet.ResetCurrency(42);
    EXPECT_EQ(onDiskInt("Currency"), 42);
}

} // namespace
} // namespace hr
