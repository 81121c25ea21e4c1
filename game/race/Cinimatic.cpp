#include "game/race/Cinimatic.h"

#include "engine/core/Node.h"
#include "game/race/Level.h"

namespace hr {

void Cinimatic::CutSceneEnded() {
    if (Level* level = node().getComponentInParent<Level>(true)) level->CutSceneCompleted();
    node().setActive(false);
}

} // namespace hr
