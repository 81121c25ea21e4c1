#include "game/track/DroneCollision.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/data/Tags.h"
#include "game/vehicles/IShip.h"

namespace hr {

void DroneCollision::onCreated() {
    if (sparks.empty()) Log::error("DroneCollision on \"{}\": the sparks particle template is missing", node().name());
}

void DroneCollision::onFirstFrame() {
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
    const Node& touched = contact.collider->node();
    if (!strikesSparks(touched)) return;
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
    if (!contact.collider || strikesSparks(contact.collider->node())) showSparks(false);
}

// Sparks belong to walls, drones and props: neither the road nor another ship strikes them.
bool DroneCollision::strikesSparks(const Node& touched) {
    return !touched.compareTag(Tags::road) && !touched.getComponentInParent<IShip>();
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
