/*
 * Finds how many objects a ray filter could hit by scanning the world's objects, and reuses the
 * answer while the version and both filter settings match, so raising the version outdates the
 * stored entries at once.
 */
#include "engine/physics/impl/RayCandidates.h"

namespace hr::detail {

RayCandidates::Pick RayCandidates::pick(const btCollisionWorld& world, const RayQuery& query) {
    for (const Entry& entry : entries_) {
        if (entry.version == version_ && entry.layerMask == query.layerMask() && entry.hitTriggers == query.hitTriggers()) {
            return entry.pick;
        }
    }
    Pick found;
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    // Two matches already rule out a sole candidate, so a count of 2 means two or more.
    for (int i = 0; i < objects.size() && found.count < 2; ++i) {
        if (!query.needsCollision(objects[i]->getBroadphaseHandle())) continue;
        ++found.count;
        found.sole = found.count == 1 ? objects[i] : nullptr;
    }
    entries_[nextToReuse_] = {query.layerMask(), query.hitTriggers(), version_, found};
    nextToReuse_ = (nextToReuse_ + 1) % entries_.size();
    return found;
}

} // namespace hr::detail
