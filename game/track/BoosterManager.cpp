/*
 * Collects the booster groups below the manager at creation, then switches their pad nodes so that
 * one group is on at a time. The overload without an argument works out an index and hands it to
 * the other, which checks it, turns everything off and turns that group on.
 */
#include "game/track/BoosterManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/track/BoosterGroup.h"

namespace hr {

void BoosterManager::onCreated() {
    _boosterGroups.clear();
    for (BoosterGroup* group : node().getComponentsInChildren<BoosterGroup>()) _boosterGroups.emplace_back(group);
}

void BoosterManager::onFrame() {
    // An index a group records lasts only until this frame.
    if (_newNearestBoosterIndex != NearestBoosterIndex) NearestBoosterIndex = _newNearestBoosterIndex;
}

void BoosterManager::DisableAllBoosterGroups() {
    for (const Ref<BoosterGroup>& group : _boosterGroups) {
        if (group && group->boosterGroup) group->boosterGroup->setActive(false);
    }
}

void BoosterManager::ActivateNextBoosterGroup() {
    if (_boosterGroups.empty()) {
        Log::error("BoosterManager \"{}\" has no booster groups to activate", node().name());
        return;
    }
    const int count = static_cast<int>(_boosterGroups.size());
    // The remainder wraps past the last group: with 4 groups, index 3 and offset 2, 5 % 4 gives
    // group 1.
    ActivateNextBoosterGroup((_newNearestBoosterIndex + NextBoosterIndexOffset) % count);
}

void BoosterManager::ActivateNextBoosterGroup(int index) {
    // Checked before anything is switched off, so a bad index cannot leave the track without pads.
    if (index < 0 || index >= static_cast<int>(_boosterGroups.size())) {
        Log::error("BoosterManager \"{}\": no booster group {} among {}; the groups stay as they are", node().name(),
                   index, _boosterGroups.size());
        return;
    }
    DisableAllBoosterGroups();
    const Ref<BoosterGroup>& group = _boosterGroups[static_cast<std::size_t>(index)];
    if (group && group->boosterGroup) group->boosterGroup->setActive(true);
}

} // namespace hr
