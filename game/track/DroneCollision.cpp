#include "game/track/DroneCollision.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/data/Tags.h"
#include "game/vehicles/IShip.h"

namespace hr {
namespace {

// More than a race has ships, so a race never grows the list.
constexpr std::size_t kKnownColliders = 16;

} // namespace

void DroneCollision::onCreated() {
    if (sparks.empty()) Log::error("DroneCollision on \"{}\": the sparks particle template is missing", node().name());
}

void DroneCollision::onFirstFrame() {
    knownColliders_.reserve(kKnownColliders);
    spark1 = makeSpark();
    spark2 = makeSpark();
    spark3 = makeSpark();
}

Ref<Node> DroneCollision::makeSpark() {
    if (sparks.empty()) return nullptr;
    Node* spark = engine().templates().instantiate(sparks);
    // Shown only while scraping.
    if (spark) spark->setActive(false);
    return spark;
}

void DroneCollision::onContactStayed(const Contact& contact) {
    if (!strikesSparks(contact)) return;
    const Node& touched = contact.collider->node();
    contantpointname = touched.name();
    showSparks(true);
    // Aimed along the contact point's position vector from the world origin, not along the normal;
    // the extra quarter turn lays the emitter's forward axis onto that direction.
    const Vec3 point = contact.points[0].point;
    const Quat facing = fromToRotation(Vec3::up(), point) * angleAxis(-90, Vec3::right());
    for (const Ref<Node>* spark : {&spark1, &spark2, &spark3}) {
        if (*spark) (*spark)->setPositionAndRotation(point, facing);
    }
}

void DroneCollision::onContactEnded(const Contact& contact) {
    if (!contact.collider || strikesSparks(contact)) showSparks(false);
}

// Sparks belong to walls, drones and props: neither the road nor another ship strikes them. Ships
// move on bodies, so only a touch with a body needs the search for a ship.
bool DroneCollision::strikesSparks(const Contact& contact) {
    if (contact.collider->node().compareTag(Tags::road)) return false;
    return !contact.otherBody || !belongsToShip(*contact.collider);
}

// Remembered per collider: ships in a pack touch for many steps on end, and the search runs through
// every component of the ship (a cross-cast each).
bool DroneCollision::belongsToShip(Collider& touched) {
    KnownCollider* free = nullptr;
    for (KnownCollider& known : knownColliders_) {
        if (known.collider.get() == &touched) return known.ship;
        if (!known.collider) free = &known; // its collider is gone
    }
    const bool ship = touched.node().getComponentInParent<IShip>() != nullptr;
    if (free) *free = {Ref<Collider>(touched), ship};
    else if (knownColliders_.size() < kKnownColliders) knownColliders_.push_back({Ref<Collider>(touched), ship});
    return ship;
}

void DroneCollision::showSparks(bool show) {
    // Activation order spark1, spark3, spark2.
    for (const Ref<Node>* spark : {&spark1, &spark3, &spark2}) {
        if (*spark) (*spark)->setActive(show);
    }
}

void DroneCollision::onDestroyed() {
    for (const Ref<Node>* spark : {&spark1, &spark2, &spark3}) {
        if (*spark) (*spark)->destroy();
    }
}

} // namespace hr
