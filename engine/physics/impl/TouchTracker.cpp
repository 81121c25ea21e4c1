/*
 * Compares the collider pairs touching after a step with those of the step before and queues an
 * event for each pair that began, stayed or ended. collect gathers contact points into pairs,
 * sorts and merges them, then walks the new and old lists side by side, which works because both
 * are ordered by key without duplicates. Delivery is separate: dispatch runs the hooks later, from
 * a list of its own. Pairs hold plain record pointers, so a record must be forgotten before it is
 * destroyed.
 */
#include "engine/physics/impl/TouchTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/impl/BulletMath.h"
#include "engine/physics/impl/TouchDelivery.h"

#include <algorithm>

namespace hr::detail {
namespace {

// Solid surfaces closer than this count as touching, so a resting body does not flicker in and out of
// contact; triggers need a true overlap.
constexpr float ContactOffset = 0.01f;
constexpr std::size_t ReservedPairs = 256;

// Linear velocity alone, without the spin at the contact point; a collider without a body counts
// as standing still.
Vec3 velocityOf(const ColliderRecord& record) {
    return record.body ? toVec3(record.body->rigid->getLinearVelocity()) : Vec3{};
}

bool isTriggerPair(const ColliderRecord& a, const ColliderRecord& b) { return a.trigger || b.trigger; }

} // namespace

TouchTracker::TouchTracker() {
    current_.reserve(ReservedPairs);
    previous_.reserve(ReservedPairs);
    queued_.reserve(ReservedPairs);
    delivering_.reserve(ReservedPairs);
}

void TouchTracker::collect(btDispatcher& dispatcher) {
    current_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) addManifold(*dispatcher.getManifoldByIndexInternal(i));
    // Sorting brings entries of one pair next to each other for mergeDuplicates and gives
    // queueChanges the order it relies on.
    std::sort(current_.begin(), current_.end(), [](const TouchPair& x, const TouchPair& y) { return x.key < y.key; });
    mergeDuplicates();
    queueChanges();
    previous_.swap(current_);
    current_.clear();
}

void TouchTracker::addManifold(const btPersistentManifold& manifold) {
    const PhysicsObject* first = ownerOf(manifold.getBody0());
    const PhysicsObject* second = ownerOf(manifold.getBody1());
    if (!first || !second) return;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        ColliderRecord* a = first->colliderAt(point.m_index0);
        ColliderRecord* b = second->colliderAt(point.m_index1);
        if (!a || !b) continue;
        // A gap of 0.005 counts for two solids but not when either one is a trigger. Manifolds can
        // hold points that are still apart, so a manifold alone does not prove a touch.
        if (point.getDistance() > (isTriggerPair(*a, *b) ? 0.0f : ContactOffset)) continue;
        addPoint(*a, *b, point);
    }
}

void TouchTracker::addPoint(ColliderRecord& first, ColliderRecord& second, const btManifoldPoint& point) {
    // Bullet's normal points from body 1 into body 0; pairs are stored from the smaller serial's side.
    const bool firstIsA = first.serial < second.serial;
    ColliderRecord& a = firstIsA ? first : second;
    ColliderRecord& b = firstIsA ? second : first;
    // The key is the same whichever way round Bullet reports the pair: serials 7 and 3 give a = 3,
    // b = 7 and the key 3 * 2^32 + 7 = 12884901895.
    const std::uint64_t key = (std::uint64_t{a.serial} << 32) | b.serial;
    // Only the latest entry is compared. When a pair's points are interrupted by another pair's, a
    // second entry starts, and mergeDuplicates joins the two after sorting.
    if (current_.empty() || current_.back().key != key) {
        TouchPair& added = current_.emplace_back();
        added.key = key;
        added.a = &a;
        added.b = &b;
        added.data.relativeVelocity = velocityOf(b) - velocityOf(a);
    }
    TouchData& data = current_.back().data;
    // Points beyond the limit are dropped; the pair still counts as touching.
    if (data.pointCount == Contact::MaxPoints) return;
    const Vec3 normal = toVec3(point.m_normalWorldOnB);
    // The stored position lies halfway between the two surfaces.
    data.points[data.pointCount++] = {(toVec3(point.m_positionWorldOnA) + toVec3(point.m_positionWorldOnB)) * 0.5f,
                                      firstIsA ? normal : -normal, point.getDistance()};
}

void TouchTracker::mergeDuplicates() {
    // Two manifolds of one collider pair (rare) become one touch with the points of both.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
        if (kept > 0 && current_[kept - 1].key == current_[i].key) {
            TouchData& into = current_[kept - 1].data;
            const TouchData& from = current_[i].data;
            for (int p = 0; p < from.pointCount && into.pointCount < Contact::MaxPoints; ++p) {
                into.points[into.pointCount++] = from.points[p];
            }
            continue;
        }
        if (kept != i) current_[kept] = current_[i];
        ++kept;
    }
    current_.resize(kept);
}

// Walks both sorted lists like the merge of a merge sort. With old keys 2, 5 and new keys 5, 9,
// key 2 has ended, 5 stays and 9 begins. A solid pair that begins is queued as ContactStayed,
// since TouchKind has no separate kind for it.
void TouchTracker::queueChanges() {
    std::size_t before = 0;
    std::size_t now = 0;
    while (before < previous_.size() || now < current_.size()) {
        // Once the new list is used up, the loop condition guarantees that an old pair is left to
        // read.
        const bool ended = now == current_.size() ||
                           (before < previous_.size() && previous_[before].key < current_[now].key);
        const bool began = !ended && (before == previous_.size() || current_[now].key < previous_[before].key);
        if (ended) {
            const TouchPair& pair = previous_[before++];
            queue(isTriggerPair(*pair.a, *pair.b) ? TouchKind::TriggerExited : TouchKind::ContactEnded, pair);
        } else if (began) {
            const TouchPair& pair = current_[now++];
            queue(isTriggerPair(*pair.a, *pair.b) ? TouchKind::TriggerEntered : TouchKind::ContactStayed, pair);
        } else {
            const TouchPair& pair = current_[now++];
            ++before;
            queue(isTriggerPair(*pair.a, *pair.b) ? TouchKind::TriggerStayed : TouchKind::ContactStayed, pair);
        }
    }
}

void TouchTracker::queue(TouchKind kind, const TouchPair& pair) {
    TouchEvent& event = queued_.emplace_back();
    event.kind = kind;
    // The event refers to the colliders rather than the records, so it can outlast a record
    // removed before delivery.
    event.a = pair.a->collider;
    event.b = pair.b->collider;
    event.data = pair.data;
    // An ended touch has no points any more, but it keeps the relative velocity last recorded.
    if (kind == TouchKind::TriggerExited || kind == TouchKind::ContactEnded) event.data.pointCount = 0;
}

// Must run while the record still exists, because queueChanges would otherwise follow its pointer
// in previous_. Erasing keeps the rest in key order, and with the pair gone from the list the next
// collect does not end it a second time.
void TouchTracker::forget(const ColliderRecord& record) {
    for (const TouchPair& pair : previous_) {
        if (pair.a != &record && pair.b != &record) continue;
        queue(isTriggerPair(*pair.a, *pair.b) ? TouchKind::TriggerExited : TouchKind::ContactEnded, pair);
    }
    std::erase_if(previous_, [&record](const TouchPair& pair) { return pair.a == &record || pair.b == &record; });
}

void TouchTracker::dispatch() {
    // Hooks that remove colliders may queue further events through forget. Those land in queued_
    // and wait for the next dispatch, so the list being walked does not change.
    delivering_.swap(queued_);
    for (const TouchEvent& event : delivering_) deliverTouch(event);
    delivering_.clear();
}

} // namespace hr::detail
