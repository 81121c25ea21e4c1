#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

namespace hr {

/// Base of the widgets that draw something (images and texts); only graphics are hit by pointers.
class Graphic : public Component {
public:
    Color color;
    /// Whether pointers hit this graphic; a graphic that is hit stops the pointer from reaching what lies below.
    bool raycastTarget = true;
    /// The state colour of the button, slider or toggle that drives this graphic, kept apart from
    /// `color` so that code may set either without undoing the other.
    Color tint;

    /// The colour to draw with.
    Color drawnColor() const { return color * tint; }
};

} // namespace hr
