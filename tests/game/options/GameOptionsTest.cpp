/*
 * Round-trips option values through an in-memory settings store, feeds the reader damaged entries,
 * and fills key names into label patterns. The option tests share one path: a fresh store is set
 * up, the reader turns it into a plain value struct, and whole structs are compared, so a fault in
 * one field that leaks into another shows. The log is captured around the call under test, since
 * falling back without a line, or with several, counts as a failure too.
 */
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/options/BoundKeysText.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyboardAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hr {
namespace {

TEST(GameOptionsTest, AnEmptyStoreGivesTheDefaultsAndWhatIsWrittenReadsBack) {
    auto store = SettingsStore::inMemory();
    EXPECT_EQ(GameOptions::read(*store), OptionValues{});
    OptionValues chosen;
    chosen.musicVolume = 30;
    // 0 and 50 sit on the edge of what is accepted: the test below has -5 and 49 refused for the
    // same two settings.
    chosen.effectsVolume = 0;
    chosen.renderScale = 50;
    chosen.fullscreen = true;
    chosen.controlScheme = ControlScheme::Keyboard;
    chosen.autoAccelerate = true;
    chosen.showOnScreenControls = false;
    GameOptions::write(chosen, *store);
    EXPECT_EQ(GameOptions::read(*store), chosen);
}

// A damaged or out-of-range value reads as that setting's default, with one line, and spoils no other.
TEST(GameOptionsTest, ADamagedOrOutOfRangeValueFallsBackToItsDefaultWithOneLine) {
    // Besides numbers outside the range, two cases store the wrong type: a text for the scale, and
    // 1.0 as a float where a flag is kept as an int.
    const struct {
        const char* key;
        std::function<void(SettingsStore&)> damage;
    } cases[] = {
        {"OptionMusicVolume", [](SettingsStore& s) { s.setInt("OptionMusicVolume", 101); }},
        {"OptionEffectsVolume", [](SettingsStore& s) { s.setInt("OptionEffectsVolume", -5); }},
        {"OptionRenderScale", [](SettingsStore& s) { s.setInt("OptionRenderScale", 49); }},
        {"OptionRenderScale", [](SettingsStore& s) { s.setString("OptionRenderScale", "large"); }},
        {"OptionFullscreen", [](SettingsStore& s) { s.setInt("OptionFullscreen", 2); }},
        {"OptionControlScheme", [](SettingsStore& s) { s.setInt("OptionControlScheme", 3); }},
        {"OptionAutoAccelerate", [](SettingsStore& s) { s.setFloat("OptionAutoAccelerate", 1.0f); }},
        {"OptionShowControls", [](SettingsStore& s) { s.setInt("OptionShowControls", -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto store = SettingsStore::inMemory();
        store->setInt("OptionMusicVolume", 40); // a sound neighbour that must survive
        c.damage(*store);
        // Capturing starts after the damage is done, so the count covers the read alone.
        LogCapture log;
        const OptionValues read = GameOptions::read(*store);
        EXPECT_EQ(log.count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.contains(c.key));
        OptionValues expected;
        // In the first case the damage overwrites the 40 with 101, so the default is expected
        // there; elsewhere the 40 must come through.
        if (std::string_view(c.key) != "OptionMusicVolume") expected.musicVolume = 40;
        EXPECT_EQ(read, expected);
    }
}

// A label's pattern takes the bound keys; one naming what is no action shows as it stands, with a line.
TEST(BoundKeysTextTest, FillsInTheBoundKeysAndShowsABadPatternAsItStands) {
    KeyBindings keys = GameOptions::defaultKeys();
    // Only one key is rebound, so the text shows a changed binding (L) beside two defaults (A and
    // Escape).
    ASSERT_EQ(keys.rebind(kSteerRight, "L"), RebindResult::Done);
    EXPECT_EQ(BoundKeysText::Fill("{SteerLeft} and {SteerRight}, {Pause} pauses", keys), "A and L, Escape pauses");
    // The first pattern names an unknown action, the second never closes its brace; both must come
    // back unchanged.
    for (const std::string bad : {"Hold {Acelerate}", "Hold {Accelerate"}) {
        LogCapture log;
        EXPECT_EQ(BoundKeysText::Fill(bad, keys), bad);
        EXPECT_EQ(log.count(LogLevel::Error), 1) << bad;
    }
}

} // namespace
} // namespace hr
