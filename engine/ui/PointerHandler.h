#pragma once
#include "engine/math/Vec2.h"

namespace hr {

/// What a widget hears about a pointer; positions in screen pixels, origin bottom-left.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;
    /// Movement since the previous event of this press.
    Vec2 delta;
    /// Where the press began.
    Vec2 pressPosition;
};

/// Interface for components that take pointer presses on their node's widget.
///
/// A press goes to the nearest node, from the graphic hit upwards, with an enabled component
/// that implements this and accepts it; that node keeps the press: its drags and its release come
/// to it wherever the pointer moves. A release over the same node is also a click.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    /// A handler that declines lets the press pass to the next node up.
    virtual bool acceptsPointer() const { return true; }
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
};

} // namespace hr
