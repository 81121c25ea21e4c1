/*
 * Magnets add themselves to one shared list on activation and leave it on deactivation; coins walk
 * that list and call attract, which passes them this node and speed.
 */
#include "game/track/Maganet.h"

#include "engine/core/Node.h"
#include "game/track/Coin.h"

#include <algorithm>

namespace hr {
namespace {

std::vector<Maganet*>& activeMagnets() {
    static std::vector<Maganet*> magnets;
    return magnets;
}

} // namespace

const std::vector<Maganet*>& Maganet::active() { return activeMagnets(); }

void Maganet::attract(Coin& coin) { coin.SetData(&node(), attractionSpeed); }

void Maganet::onActivated() { activeMagnets().push_back(this); }

void Maganet::onDeactivated() { std::erase(activeMagnets(), this); }

} // namespace hr
