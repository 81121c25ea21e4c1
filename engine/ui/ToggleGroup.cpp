/*
 * Switches a group's other members off when one turns on, and keeps the member list that
 * Toggle::setGroup() edits, dropping emptied references along the way.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace hr {

void ToggleGroup::toggleTurnedOn(Toggle& toggle) {
    for (std::size_t i = 0; i < members_.size(); ++i) { // by index: a listener may join another toggle
        Toggle* member = members_[i].get();
        // Switching off does not itself call back into the group, so this does not recurse.
        if (member && member != &toggle) member->setIsOn(false);
    }
}

void ToggleGroup::add(Toggle& toggle) {
    std::erase_if(members_, [](const Ref<Toggle>& member) { return !member; });
    members_.emplace_back(toggle);
}

void ToggleGroup::remove(Toggle& toggle) {
    std::erase_if(members_, [&toggle](const Ref<Toggle>& member) { return !member || member == &toggle; });
}

} // namespace hr
