/*
 * Ramps the shared hold-button volume towards a negative end each frame.
 */
#include "game/controls/LeftTurn.h"

namespace hr {

void LeftTurn::onFrame() { ramp(-1.0f); }

} // namespace hr
