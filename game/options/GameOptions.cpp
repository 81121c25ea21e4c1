/*
 * Holds the run's settings in memory, loads them from the settings store on creation and passes
 * volumes and render scale to the engine every frame. Other code reads them through Current and
 * Keys. To change one, edit the instance's values or keys and then call Save, which writes and
 * flushes them and also requests the window mode, since the per-frame step leaves that out.
 */
#include "game/options/GameOptions.h"

#include "engine/audio/AudioMix.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/options/KeyboardAction.h"

#include <climits>

namespace hr {
namespace {

// These names are what a player's stored settings are found by. A renamed key reads as absent, and
// the player's choice falls back to the default.
constexpr const char* kMusicVolume = "OptionMusicVolume";
constexpr const char* kEffectsVolume = "OptionEffectsVolume";
constexpr const char* kRenderScale = "OptionRenderScale";
constexpr const char* kFullscreen = "OptionFullscreen";
constexpr const char* kControlScheme = "OptionControlScheme";
constexpr const char* kAutoAccelerate = "OptionAutoAccelerate";
constexpr const char* kShowControls = "OptionShowControls";
constexpr const char* kKeyPrefix = "KeyBinding_";

// The stored int when it is one from low to high; otherwise (damaged, another type, out of range)
// the default, saying so once. An absent key is simply the default.
int readInt(const SettingsStore& store, const char* key, int low, int high, int fallback) {
    if (!store.hasKey(key)) return fallback;
    const int value = store.getInt(key, INT_MIN);
    // Two reads with different fallbacks tell a stored int from an unreadable value: the latter
    // gives back INT_MIN and then INT_MAX, while a stored INT_MIN gives INT_MIN both times. That
    // one counts as an int and is left to the range check.
    const bool isInt = value != INT_MIN || store.getInt(key, INT_MAX) != INT_MAX;
    if (isInt && value >= low && value <= high) return value;
    Log::warn("Settings: \"{}\" holds no value from {} to {}; using {}", key, low, high, fallback);
    return fallback;
}

// A stored 2 is out of range and gives the fallback; it does not count as true.
bool readFlag(const SettingsStore& store, const char* key, bool fallback) {
    return readInt(store, key, 0, 1, fallback ? 1 : 0) == 1;
}

} // namespace

KeyBindings GameOptions::defaultKeys() { return KeyBindings(kKeyboardActions, kKeyPrefix, {kReservedRaceKey}); }

// With an options object the reference shows later changes too. Without one it refers to a
// function static, so it stays valid after the call.
const OptionValues& GameOptions::Current() {
    static const OptionValues defaults;
    return instance ? instance->values : defaults;
}

const KeyBindings& GameOptions::Keys() {
    static const KeyBindings defaults = defaultKeys();
    return instance ? instance->keys : defaults;
}

OptionValues GameOptions::read(const SettingsStore& store) {
    const OptionValues defaults;
    OptionValues values;
    values.musicVolume = readInt(store, kMusicVolume, 0, 100, defaults.musicVolume);
    values.effectsVolume = readInt(store, kEffectsVolume, 0, 100, defaults.effectsVolume);
    values.renderScale = readInt(store, kRenderScale, OptionValues::kMinRenderScale, OptionValues::kMaxRenderScale,
                                 defaults.renderScale);
    values.fullscreen = readFlag(store, kFullscreen, defaults.fullscreen);
    // The range 0 to 2 keeps the cast within the enum; a further scheme needs a higher limit here.
    values.controlScheme = static_cast<ControlScheme>(readInt(store, kControlScheme, 0, 2, static_cast<int>(defaults.controlScheme)));
    values.autoAccelerate = readFlag(store, kAutoAccelerate, defaults.autoAccelerate);
    values.showOnScreenControls = readFlag(store, kShowControls, defaults.showOnScreenControls);
    return values;
}

void GameOptions::write(const OptionValues& values, SettingsStore& store) {
    store.setInt(kMusicVolume, values.musicVolume);
    store.setInt(kEffectsVolume, values.effectsVolume);
    store.setInt(kRenderScale, values.renderScale);
    store.setInt(kFullscreen, values.fullscreen ? 1 : 0);
    store.setInt(kControlScheme, static_cast<int>(values.controlScheme));
    store.setInt(kAutoAccelerate, values.autoAccelerate ? 1 : 0);
    store.setInt(kShowControls, values.showOnScreenControls ? 1 : 0);
}

void GameOptions::onCreated() {
    // The first object created stays the one that Current and Keys read.
    if (!instance) instance = this;
    Load();
}

void GameOptions::Load() {
    const SettingsStore& store = engine().settings();
    values = read(store);
    keys.load(store);
    // Until the player picks a window mode, the window keeps the one it was opened in.
    if (store.hasKey(kFullscreen)) engine().platform().requestFullscreen(values.fullscreen);
}

void GameOptions::Save() {
    SettingsStore& store = engine().settings();
    write(values, store);
    keys.save(store);
    store.flush();
    // The fullscreen key has now been written whichever setting was changed, so from the next
    // start Load requests the window mode as well.
    engine().platform().requestFullscreen(values.fullscreen);
}

void GameOptions::ResetToDefaults() {
    // An empty initialiser restores the defaults declared in OptionValues; Save then stores them
    // as ordinary values.
    values = {};
    keys.resetToDefaults();
    Save();
}

void GameOptions::onFrame() { apply(); }

void GameOptions::apply() {
    AudioMix& mix = engine().audioMix();
    // Percent becomes a factor, so 70 gives 0.7. The render scale below is passed on as percent.
    mix.music = static_cast<float>(values.musicVolume) / 100.0f;
    mix.effects = static_cast<float>(values.effectsVolume) / 100.0f;
    engine().platform().requestSceneScale(values.renderScale);
}

} // namespace hr
