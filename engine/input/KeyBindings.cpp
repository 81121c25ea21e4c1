/*
 * Keeps one key for each action, in a list parallel to the actions, and answers held and pressed
 * queries by asking Input about that key or the action's pad buttons. Key names pass through
 * canonical() before they are stored, so plain string comparison is enough to find clashes. The
 * defaults are set first, and load() and rebind() then replace single entries.
 */
#include "engine/input/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"

#include <algorithm>
#include <cassert>

namespace hr {

KeyBindings::KeyBindings(std::span<const KeyAction> actions, std::string keyPrefix, std::vector<std::string_view> reservedKeys)
    : actions_(actions.begin(), actions.end()), prefix_(std::move(keyPrefix)) {
    for (std::string_view key : reservedKeys) reserved_.push_back(canonical(key));
    resetToDefaults();
    assert(allDifferent() && "two actions share a default key");
}

// The result views kKeyNames rather than the argument, so it may outlive the string passed in.
// load() relies on this, since its stored string dies with each loop step.
std::string_view KeyBindings::canonical(std::string_view key) {
    const int index = keyIndex(key);
    return index == kNoKey ? std::string_view{} : kKeyNames[static_cast<std::size_t>(index)];
}

bool KeyBindings::reserved(std::string_view key) const { return std::ranges::find(reserved_, key) != reserved_.end(); }

std::size_t KeyBindings::actionOn(std::string_view key) const {
    const std::string_view known = canonical(key);
    if (known.empty()) return size();
    return static_cast<std::size_t>(std::ranges::find(keys_, known) - keys_.begin());
}

bool KeyBindings::held(const Input& input, std::size_t action) const {
    return input.key(keys_[action]) || input.pads().anyHeld(actions_[action].padButtons);
}

bool KeyBindings::pressed(const Input& input, std::size_t action) const {
    return input.keyDown(keys_[action]) || input.pads().anyPressed(actions_[action].padButtons);
}

RebindResult KeyBindings::rebind(std::size_t action, std::string_view key) {
    const std::string_view known = canonical(key);
    if (known.empty()) return RebindResult::UnknownKey;
    if (reserved(known)) return RebindResult::ReservedKey;
    const std::size_t holder = actionOn(known);
    // An action may be bound again to the key it already has; that counts as Done.
    if (holder != size() && holder != action) return RebindResult::KeyTaken;
    keys_[action] = known;
    return RebindResult::Done;
}

void KeyBindings::resetToDefaults() {
    keys_.clear();
    for (const KeyAction& action : actions_) keys_.push_back(canonical(action.defaultKey));
}

void KeyBindings::load(const SettingsStore& store) {
    resetToDefaults();
    for (std::size_t action = 0; action < size(); ++action) {
        const std::string key = settingsKey(action);
        if (!store.hasKey(key)) continue;
        const std::string stored = store.getString(key);
        const std::string_view known = canonical(stored);
        const std::size_t holder = actionOn(known);
        // Only earlier actions block a key, because later ones may still move off their default.
        // With defaults W and S stored as S and W, the first action takes S while the second still
        // has it, then the second takes W and the swap succeeds.
        if (known.empty() || reserved(known) || (holder != size() && holder < action)) {
            Log::warn("Settings: \"{}\" holds \"{}\", which is no free key; using {}", key, stored, actions_[action].defaultKey);
            continue;
        }
        keys_[action] = known;
    }
    // Catches a later action that stayed on its default after an earlier one took that key, for
    // example when S is stored for the first and nothing for the second.
    if (!allDifferent()) {
        Log::warn("Settings: the stored keys put two actions on one key; every action is back on its default key");
        resetToDefaults();
    }
}

void KeyBindings::save(SettingsStore& store) const {
    for (std::size_t action = 0; action < size(); ++action) store.setString(settingsKey(action), keys_[action]);
}

bool KeyBindings::allDifferent() const {
    for (std::size_t action = 0; action < size(); ++action) {
        // Searching only behind the current action compares each pair once and keeps an action
        // from matching itself.
        if (std::find(keys_.begin() + static_cast<std::ptrdiff_t>(action) + 1, keys_.end(), keys_[action]) != keys_.end()) return false;
    }
    return true;
}

} // namespace hr
