#include "game/controls/Brake.h"

namespace hr {

void Brake::onFrame() { ramp(1.0f); }

} // namespace hr
