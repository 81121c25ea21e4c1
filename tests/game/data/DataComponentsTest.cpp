/*
 * Puts the data components on root nodes of an empty scene in an Engine, then reads the static
 * instance pointers, the settings store or the log to see what they did. Removal of a node is
 * checked after a frame has run, so the tests call frame() between a destroy and the check. The
 * instance pointers are static and shared by the tests, so the first component of a test registers
 * only if the engine torn down before it left them empty. The grant and ownership tests go through
 * the engine's own store.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/data/DefaultCatalogue.h"
#include "game/data/DoNotDestroyOnLoad.h"
#include "game/data/GameDB.h"
#include "game/data/GameManager.h"
#include "game/data/Singleton.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hr {
namespace {

// Counts creations per object, not per type. The override has to forward to the base onCreated, or
// whatever Singleton does there would be skipped.
struct Solo : Singleton<Solo> {
    void onCreated() override {
        Singleton::onCreated();
        ++created;
    }
    int created = 0;
};

struct DataComponentsTest : ::testing::Test {
    void frame() { engine.frame(1.0f / 60); }

    Engine engine;
    // Initialised from engine, so it must stay declared after it.
    Scene& scene = engine.scenes().createEmpty("Test");
};

TEST_F(DataComponentsTest, SingletonSecondLiveCopyRemovesItsOwnObject) {
    Solo& first = scene.createRoot("First").addComponent<Solo>();
    // A Ref is used because the node is expected to die: it then tests false, where a plain
    // reference would dangle.
    Ref<Node> secondNode(scene.createRoot("Second"));
    secondNode->addComponent<Solo>();
    // Checked before any frame runs, so the second copy must not take over the registration even
    // while it is still alive.
    EXPECT_EQ(Solo::Instance.get(), &first);

    frame();
    EXPECT_FALSE(secondNode) << "the second copy's object is gone";
    EXPECT_EQ(Solo::Instance.get(), &first) << "the doomed copy's destruction leaves the registration alone";
    EXPECT_EQ(first.created, 1);
}

TEST_F(DataComponentsTest, SingletonClearsItselfOnDestructionSoANewOneRegisters) {
    Solo& first = scene.createRoot("First").addComponent<Solo>();
    first.node().destroy();
    frame();
    EXPECT_FALSE(Solo::Instance);

    Solo& next = scene.createRoot("Next").addComponent<Solo>();
    EXPECT_EQ(Solo::Instance.get(), &next);
}

TEST_F(DataComponentsTest, GameManagerKeepsTheFirstLiveManagerAndRemovesALaterOne) {
    GameManager& first = scene.createRoot("GameManager").addComponent<GameManager>();
    Ref<Node> secondNode(scene.createRoot("GameManager2"));
    secondNode->addComponent<GameManager>();
    frame();
    EXPECT_FALSE(secondNode);
    EXPECT_EQ(GameManager::Instance.get(), &first);

    // The next scene's manager takes over once the previous one is gone.
    first.node().destroy();
    frame();
    GameManager& next = scene.createRoot("GameManager3").addComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance.get(), &next);
}

TEST_F(DataComponentsTest, GameManagerRefreshesOwnershipWhenCreated) {
    engine.settings().setInt("UnlockedVehicleId_V2", 1);
    Node& node = scene.createRoot("GameManager");
    node.setActive(false); // builders fill the catalogue before the manager comes alive
    GameManager& manager = node.addComponent<GameManager>();
    manager.gameSettings = defaultCatalogue();
    node.setActive(true);
    // Positions count from zero and keys from one, so the key ending in V2 marks vehicle[1] as
    // bought and leaves vehicle[0] unbought.
    EXPECT_TRUE(GameManager::Instance->GameSettings().vehicleProperties.vehicle[1].bought);
    EXPECT_FALSE(GameManager::Instance->GameSettings().vehicleProperties.vehicle[0].bought);
}

TEST_F(DataComponentsTest, GameDBFirstLiveOneStaysRegisteredAndLaterOnesStayPassive) {
    GameDB& first = scene.createRoot("GameDB").addComponent<GameDB>();
    Ref<Node> secondNode(scene.createRoot("GameDB2"));
    secondNode->addComponent<GameDB>();
    frame();
    EXPECT_TRUE(secondNode) << "a second GameDB does not remove itself";
    EXPECT_EQ(GameDB::instance.get(), &first);

    first.node().destroy();
    frame();
    // GameDB2 is still alive at this point. The free slot still goes to the newly created
    // component, so a passive copy is not promoted when the registered one dies.
    GameDB& next = scene.createRoot("GameDB3").addComponent<GameDB>();
    EXPECT_EQ(GameDB::instance.get(), &next);
}

TEST_F(DataComponentsTest, GameDBGrantsSetTheirFlagsAndLogTheirEvent) {
    struct Case {
        const char* event;
        void (GameDB::*grant)();
        std::vector<const char*> flags;
    };
    const std::vector<Case> cases = {
        {"IAP_Purchased_RemoveAds", &GameDB::OnCompleteRemoveAds, {"RemoveAds"}},
        {"IAP_Purchased_UnlockAllCars", &GameDB::OnCompleteAllCars, {"UnlockAllWeapons"}},
        {"IAP_Purchased_UnlockAllLevels", &GameDB::OnCompleteAllLevels, {"UnlockAllLevels"}},
        {"IAP_Purchased_UnlockAllGame", &GameDB::OnCompleteAllGame,
         {"UnlockEverything", "RemoveAds", "UnlockAllWeapons", "UnlockAllLevels"}},
    };
    const std::vector<const char*> allFlags = {"RemoveAds", "UnlockAllWeapons", "UnlockAllLevels", "UnlockEverything"};
    GameDB& db = scene.createRoot("GameDB").addComponent<GameDB>();
    SettingsStore& store = engine.settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Flags from the previous case would otherwise still be stored and fail the checks for
        // keys that must be absent.
        store.deleteAll();
        LogCapture log;
        (db.*c.grant)();
        for (const char* flag : allFlags) {
            // The string_view makes std::find compare text; two const char pointers would be
            // compared by address.
            const bool granted = std::find(c.flags.begin(), c.flags.end(), std::string_view(flag)) != c.flags.end();
            // The default of -1 tells an absent key from a stored 0, so a flag outside the grant
            // must not be written at all.
            EXPECT_EQ(store.getInt(flag, -1), granted ? 1 : -1) << flag;
        }
        int designEvents = 0;
        // Each line adds 0 or 1, however often the text occurs in it.
        for (const LogLine& line : log.lines()) designEvents += line.text.find("DesignEvent") != std::string::npos;
        EXPECT_EQ(designEvents, 1) << "exactly one design event per grant";
        EXPECT_TRUE(log.contains(std::string("{") + c.event + " }"));
    }
}

TEST_F(DataComponentsTest, DoNotDestroyOnLoadKeepsItsNodeAcrossASceneLoad) {
    engine.scenes().addToBuildList("Menu", [](Scene& menu) { menu.createRoot("MenuRoot"); });
    Ref<Node> kept(scene.createRoot("SoundManager"));
    kept->addComponent<DoNotDestroyOnLoad>();
    // The control case: without the component, a node of the same scene must go when Menu loads.
    Ref<Node> plain(scene.createRoot("Panel"));

    ASSERT_TRUE(engine.scenes().load("Menu"));
    frame();
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Menu");
    EXPECT_FALSE(plain);
    ASSERT_TRUE(kept);
    EXPECT_EQ(engine.scenes().findNode("SoundManager"), kept.get());
}

} // namespace
} // namespace hr
