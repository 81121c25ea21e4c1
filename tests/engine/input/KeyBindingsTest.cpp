/*
 * Tests rebinding, saving and loading of keys for a small set of actions. KeyBindings maps an
 * action's index to a key, Input says whether that key is held or newly pressed, and the settings
 * store keeps the choice under the prefix plus the action's name. Two rules run through the tests:
 * no two actions share a key, and reserved or unknown keys are refused, by rebind() as well as by
 * load().
 */
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace hr {
namespace {

constexpr std::array<KeyAction, 3> kActions = {{{"Left", "A"}, {"Right", "D"}, {"Pause", "Escape"}}};

// M belongs to no action but is passed as reserved, so the tests can tell ReservedKey from
// KeyTaken.
KeyBindings bindings() { return KeyBindings(kActions, "Key_", {"M"}); }

TEST(KeyBindingsTest, AKeyIsTakenOnlyWhenItIsAKnownFreeKey) {
    const struct {
        const char* key;
        RebindResult result;
        const char* leftAfter;
    } cases[] = {
        {"j", RebindResult::Done, "J"}, // any spelling, kept in Input's
        {"A", RebindResult::Done, "A"}, // its own key again
        {"D", RebindResult::KeyTaken, "A"},
        {"escape", RebindResult::KeyTaken, "A"},
        {"M", RebindResult::ReservedKey, "A"},
        {"F13", RebindResult::UnknownKey, "A"},
        {"", RebindResult::UnknownKey, "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        KeyBindings keys = bindings();
        EXPECT_EQ(keys.rebind(0, c.key), c.result);
        EXPECT_EQ(keys.keyOf(0), c.leftAfter);
        // A refused rebind must leave the other action alone too: asking for D neither swaps the
        // keys nor takes D from Right.
        EXPECT_EQ(keys.keyOf(1), "D");
    }
}

TEST(KeyBindingsTest, AnActionReadsItsOwnKeyOnly) {
    KeyBindings keys = bindings();
    // Left is a key name here as well as the name of action 0; the two are separate, and the
    // action moves from A to that key.
    ASSERT_EQ(keys.rebind(0, "Left"), RebindResult::Done);
    Input input;
    input.setKey("A", true);
    EXPECT_FALSE(keys.held(input, 0));
    input.setKey("Left", true);
    EXPECT_TRUE(keys.held(input, 0));
    EXPECT_TRUE(keys.pressed(input, 0));
    input.endFrame();
    EXPECT_FALSE(keys.pressed(input, 0));
    EXPECT_EQ(keys.actionOn("left"), 0u);
    // With no action on the key, actionOn() returns size(), one past the last valid index, so
    // callers must compare before using it.
    EXPECT_EQ(keys.actionOn("Q"), keys.size());
}

TEST(KeyBindingsTest, StoredKeysComeBackAndResetGoesToTheDefaults) {
    auto store = SettingsStore::inMemory();
    KeyBindings keys = bindings();
    ASSERT_EQ(keys.rebind(0, "Q"), RebindResult::Done);
    keys.save(*store);
    EXPECT_EQ(store->getString("Key_Left"), "Q");
    KeyBindings loaded = bindings();
    loaded.load(*store);
    EXPECT_EQ(loaded.keyOf(0), "Q");
    loaded.resetToDefaults();
    EXPECT_EQ(loaded.keyOf(0), "A");
}

// Whatever the file holds, every action ends on a key of its own, and each bad value says so once.
TEST(KeyBindingsTest, DamagedStoredKeysFallBackToTheDefaultsWithOneLineEach) {
    // Stored keys are judged as a set: D and A swapped is valid although each is the other's
    // default. When two actions store Q, the earlier one keeps it and Right returns to D. A lone
    // stored D for Left gives way, because Right still needs its default.
    const struct {
        const char* name;
        std::map<std::string, std::string> stored;
        std::array<const char*, 3> expected;
        int warnings;
    } cases[] = {
        {"swapped", {{"Key_Left", "D"}, {"Key_Right", "A"}}, {"D", "A", "Escape"}, 0},
        {"unknown key", {{"Key_Left", "Banana"}}, {"A", "D", "Escape"}, 1},
        {"reserved key", {{"Key_Right", "M"}}, {"A", "D", "Escape"}, 1},
        {"two on one key", {{"Key_Left", "Q"}, {"Key_Right", "Q"}}, {"Q", "D", "Escape"}, 1},
        {"clash with a default", {{"Key_Left", "D"}}, {"A", "D", "Escape"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = SettingsStore::inMemory();
        for (const auto& [key, value] : c.stored) store->setString(key, value);
        KeyBindings keys = bindings();
        // Capturing starts just before load(), so the count covers the warnings from loading.
        LogCapture log;
        keys.load(*store);
        for (std::size_t action = 0; action < 3; ++action) EXPECT_EQ(keys.keyOf(action), c.expected[action]);
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings);
    }
    auto store = SettingsStore::inMemory();
    store->setInt("Key_Left", 7); // not even text
    KeyBindings keys = bindings();
    keys.load(*store);
    EXPECT_EQ(keys.keyOf(0), "A");
}

} // namespace
} // namespace hr
