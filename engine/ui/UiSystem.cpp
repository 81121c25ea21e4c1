#include "engine/ui/UiSystem.h"

namespace hr {

void UiSystem::routePointers() { (void)engine_; }

} // namespace hr
