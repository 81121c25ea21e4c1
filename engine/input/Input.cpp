#include "engine/input/Input.h"

namespace hr {

void Input::endFrame() {}

} // namespace hr
