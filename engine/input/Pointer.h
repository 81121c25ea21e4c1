#pragma once
#include "engine/math/Vec2.h"

namespace hr {

// Screen coordinates are pixels with the origin at the bottom-left corner, x right and y up.

/// One pointer: the mouse is id 0, every touch has its own id.
struct Pointer {
    int id = 0;
    Vec2 position;
    /// Movement since the previous frame.
    Vec2 delta;
    bool held = false;
    bool downThisFrame = false;
    bool upThisFrame = false;
};

/// One pointer change of this frame, kept in the order it happened so widgets see presses in sequence.
struct PointerAction {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int pointerId;
    Vec2 position;
    Vec2 delta;
};

} // namespace hr
