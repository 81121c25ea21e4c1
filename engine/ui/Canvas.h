#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace hr {

/// Root of a screen-space overlay of widgets, scaled from its reference resolution to the screen.
class Canvas : public Component {
public:
    /// The screen size the canvas is designed for; layouts are written in its units.
    Vec2 referenceResolution{1920, 1080};
    /// 0 scales by the width ratio, 1 by the height ratio; in between blends the two in log space,
    /// so at 0.5 a screen twice as wide and equally high scales by the square root of 2.
    float matchWidthOrHeight = 0.5f;
    /// Scales so that the whole reference area fits the screen (the smaller ratio), instead of
    /// matching: the canvas is then never narrower nor lower than its reference, so what is laid
    /// out apart there stays apart on any window (an overlay laid out by corners and edges).
    bool fitWholeReference = false;
    /// A canvas with a higher order is drawn over and hit before those with lower ones.
    int sortOrder = 0;
    /// Whether the canvas is painted. One that is not still takes pointers, so a hidden widget
    /// answers the very press that brings it back.
    bool drawn = true;
    /// Whether the keyboard's and pad's focus visits its buttons (a race's controls play with those keys instead).
    bool navigable = true;

    /// Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;

    void onActivated() override;
    void onDeactivated() override;
};

} // namespace hr
