/*
 * Keeps a label's text in step with the player's key bindings. Refresh compares the keys it last
 * wrote with the current ones and, only when they differ, has Fill put them into the pattern and
 * then remembers them for the next comparison.
 */
#include "game/options/BoundKeysText.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Text.h"
#include "game/options/GameOptions.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace hr {

void BoundKeysText::Refresh() {
    Text* label = node().getComponent<Text>();
    const KeyBindings& keys = GameOptions::Keys();
    if (!label || writtenFor(keys)) return;
    label->setText(Fill(pattern, keys));
    writtenWith_.assign(keys.size(), {});
    for (std::size_t action = 0; action < keys.size(); ++action) writtenWith_[action] = keys.keyOf(action);
}

bool BoundKeysText::writtenFor(const KeyBindings& keys) const {
    // Before the first write the record is empty, so its size differs from any non-empty set of
    // bindings and the label is written.
    if (writtenWith_.size() != keys.size()) return false;
    for (std::size_t action = 0; action < keys.size(); ++action) {
        if (writtenWith_[action] != keys.keyOf(action)) return false;
    }
    return true;
}

std::string BoundKeysText::Fill(const std::string& pattern, const KeyBindings& keys) {
    fmt::dynamic_format_arg_store<fmt::format_context> named;
    for (std::size_t action = 0; action < keys.size(); ++action) {
        // The store copies a named argument's name and string value, so these temporaries may end
        // with the statement.
        named.push_back(fmt::arg(std::string(keys.name(action)).c_str(), std::string(keys.keyOf(action))));
    }
    try {
        return fmt::vformat(pattern, named);
    } catch (const fmt::format_error& fault) {
        Log::error("The label \"{}\" names no key binding the game has: {}", pattern, fault.what());
        return pattern;
    }
}

} // namespace hr
