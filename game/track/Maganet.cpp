#include "game/track/Maganet.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "game/data/Tags.h"
#include "game/track/Coin.h"

namespace hr {

void Maganet::onTriggerEntered(Collider& other) {
    if (!other.node().compareTag(Tags::coin)) return;
    Coin* coin = other.node().getComponent<Coin>();
    if (!coin) {
        Log::warn("Maganet: \"{}\" is tagged \"{}\" but has no Coin component", other.node().name(), Tags::coin);
        return;
    }
    // A coin already flying to another magnet changes course to this one.
    coin->SetData(&node(), attractionSpeed);
}

} // namespace hr
