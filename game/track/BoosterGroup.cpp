/*
 * When a collider tagged as the player leaves, this writes the node's sibling index into the
 * NearestBoosterIndex of the first BoosterManager found through its parents.
 */
#include "game/track/BoosterGroup.h"

#include "engine/physics/Collider.h"
#include "game/data/Tags.h"
#include "game/track/BoosterManager.h"

namespace hr {

void BoosterGroup::onCreated() {
    if (!boosterGroup && node().childCount() > 0) boosterGroup = node().child(0);
}

void BoosterGroup::onTriggerExited(Collider& other) {
    if (!other.node().compareTag(Tags::player)) return;
    if (BoosterManager* manager = node().getComponentInParent<BoosterManager>()) {
        manager->NearestBoosterIndex = node().siblingIndex();
    }
}

} // namespace hr
