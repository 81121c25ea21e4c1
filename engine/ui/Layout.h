#pragma once
#include "engine/ui/Rect.h"

namespace hr {

class Canvas;
class Node;

/// Where a node sits on the screen, and how many pixels one of its layout units spans.
struct ScreenLayout {
    Rect rect;                 ///< screen pixels, origin bottom-left
    Vec2 sizeInUnits;          ///< the rect's size in the units its children lay out in
    Vec2 pixelsPerUnit{1, 1};  ///< screen pixels per unit inside this node (canvas scale times node scales)
};

/// A root canvas covers the whole screen at its scale factor.
ScreenLayout canvasLayout(const Canvas& canvas);

/// The layout of a node inside its parent's; a node without a RectTransform fills its parent.
ScreenLayout childLayout(const ScreenLayout& parent, const Node& node);

/// The layout of any node, through its parents up to the top-most canvas above it; a node under no
/// canvas lays out on the bare screen at one pixel per unit.
ScreenLayout screenLayout(const Node& node);

} // namespace hr
