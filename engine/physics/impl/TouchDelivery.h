#pragma once
#include "engine/physics/impl/TouchTracker.h"

namespace hr::detail {

/// Calls the hooks of one touch on both sides: the components of each collider's node and, when the
/// collider rides on a body elsewhere in the tree, of the body's node. Each side hears the other collider.
/// Components added or removed meanwhile are safe: liveness is checked before every call.
void deliverTouch(const TouchEvent& event);

} // namespace hr::detail
