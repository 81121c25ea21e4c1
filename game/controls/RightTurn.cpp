/*
 * Passes 1 to the inherited ramp every frame as the value of a full press.
 */
#include "game/controls/RightTurn.h"

namespace hr {

void RightTurn::onFrame() { ramp(1.0f); }

} // namespace hr
