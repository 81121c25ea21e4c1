#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyBindings.h"
#include "game/options/OptionValues.h"

namespace hr {

class SettingsStore;

/// The player's settings and key bindings for the whole run, on the object kept across scene
/// loads. Each setting has a settings key of its own; a stored value that is damaged or out of
/// range reads as the default, with one log line. The sound volumes and the window's wishes are
/// applied every frame, so a change takes effect at once.
class GameOptions : public Component {
public:
    inline static Ref<GameOptions> instance;

    OptionValues values;
    KeyBindings keys = defaultKeys();

    /// The live settings, or the defaults where no options object runs (tests, tools).
    static const OptionValues& Current();
    static const KeyBindings& Keys();

    /// Reads every setting and binding from the store.
    void Load();
    /// Writes every setting and binding and flushes.
    void Save();
    /// Back to the defaults, bindings included, and saved.
    void ResetToDefaults();

    void onCreated() override;
    void onFrame() override;

    static OptionValues read(const SettingsStore& store);
    static void write(const OptionValues& values, SettingsStore& store);
    static KeyBindings defaultKeys();

private:
    void apply();
};

} // namespace hr
