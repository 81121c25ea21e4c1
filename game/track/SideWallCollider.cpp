#include "game/track/SideWallCollider.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/vehicles/IShip.h"

namespace hr {

void SideWallCollider::onContactStayed(const Contact& contact) {
    // Seen from the wall, the normal points from the ship into the wall, as SlowDown expects.
    if (IShip* ship = contact.collider->node().getComponentInParent<IShip>()) ship->SlowDown(contact.points[0].normal);
}

} // namespace hr
