/*
 * All three physics callbacks apply the same tag test, then invoke their own event, whose
 * listeners are not told which collider caused it.
 */
#include "game/track/Trigger.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"

namespace hr {

bool Trigger::detects(const Collider& other) const { return other.node().compareTag(tagToDetect); }

void Trigger::onTriggerEntered(Collider& other) {
    if (detects(other)) Enter.invoke();
}

void Trigger::onTriggerStayed(Collider& other) {
    if (detects(other)) Stay.invoke();
}

void Trigger::onTriggerExited(Collider& other) {
    if (detects(other)) Exit.invoke();
}

} // namespace hr
