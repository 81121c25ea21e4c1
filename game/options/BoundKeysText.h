#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace hr {

class KeyBindings;

/// A label that names the player's keys: each "{Action}" of its pattern ("{Accelerate}", an
/// action's name as the bindings know it) reads as the key the action is on, each time it shows.
class BoundKeysText : public Component {
public:
    std::string pattern;

    /// Writes the label anew when the keys have moved since it was last written (so showing it in
    /// a running race allocates nothing unless a key was moved meanwhile).
    void Refresh();
    void onActivated() override { Refresh(); }

    /// The pattern with the keys in; a pattern naming no such action is shown as it stands, with a log line.
    static std::string Fill(const std::string& pattern, const KeyBindings& keys);

private:
    bool writtenFor(const KeyBindings& keys) const;

    std::vector<std::string> writtenWith_; // the keys the label last named, one per action
};

} // namespace hr
