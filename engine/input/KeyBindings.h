#pragma once
#include "engine/input/PadNames.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Input;
class SettingsStore;

/// One keyboard action a player can move to another key; the game controller's buttons for it stay put.
struct KeyAction {
    /// Also names the action's settings key (after the bindings' prefix).
    std::string_view name;
    std::string_view defaultKey;
    PadButtons padButtons = 0;
};

enum class RebindResult {
    Done,
    /// Not one of the keys the game knows.
    UnknownKey,
    /// A key the game keeps for itself.
    ReservedKey,
    /// Another action is on that key; nothing changed.
    KeyTaken,
};

/// Which key each action is on. No key ever serves two actions, and every key is one of Input's
/// names, so reading an action is a plain test of its key or of its pad buttons.
class KeyBindings {
public:
    /// The actions with their default keys (which must differ), and keys no action may take.
    KeyBindings(std::span<const KeyAction> actions, std::string keyPrefix, std::vector<std::string_view> reservedKeys = {});

    std::size_t size() const { return keys_.size(); }
    std::string_view name(std::size_t action) const { return actions_[action].name; }
    /// The key the action is on, in Input's spelling.
    std::string_view keyOf(std::size_t action) const { return keys_[action]; }
    /// The action on that key, or size() when none is.
    std::size_t actionOn(std::string_view key) const;

    /// The action's key or one of its pad buttons is held.
    bool held(const Input& input, std::size_t action) const;
    /// The action's key or one of its pad buttons went down this frame.
    bool pressed(const Input& input, std::size_t action) const;
    PadButtons padButtonsOf(std::size_t action) const { return actions_[action].padButtons; }

    /// Moves the action to the key, unless the key is unknown, reserved or another action's.
    RebindResult rebind(std::size_t action, std::string_view key);
    void resetToDefaults();

    /// Takes the stored keys. A stored key that is unknown, reserved or already another action's
    /// gives way to the action's default, with one log line; should the defaults then clash, all
    /// actions go back to their defaults.
    void load(const SettingsStore& store);
    /// Stores every action's key (the caller flushes).
    void save(SettingsStore& store) const;

private:
    std::string settingsKey(std::size_t action) const { return prefix_ + std::string(actions_[action].name); }
    /// The key in Input's own spelling (static storage), or empty for an unknown name.
    static std::string_view canonical(std::string_view key);
    bool reserved(std::string_view key) const;
    bool allDifferent() const;

    std::vector<KeyAction> actions_;
    std::string prefix_;
    std::vector<std::string_view> reserved_;
    std::vector<std::string_view> keys_;
};

} // namespace hr
