/*
 * Registers its node with the scene manager on creation, so scene loads keep it.
 */
#include "game/data/DoNotDestroyOnLoad.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace hr {

void DoNotDestroyOnLoad::onCreated() {
    engine().scenes().keepAcrossLoads(node());
}

} // namespace hr
