#pragma once
#include "engine/math/Vec2.h"
#include "engine/ui/Color.h"

namespace hr {

class Image;
class Node;
class RectTransform;
class Text;

/// Small builders for the stand-in services' own screens (ads, purchase sheet), which sit below
/// the game's content and so cannot use its UI helpers.
namespace overlay {

/// A box anchored and pivoted at the same point of its parent.
RectTransform& place(Node& node, Vec2 anchor, Vec2 size, Vec2 position = {});
Image& fill(Node& node, Color color);
/// A text label that lets presses through.
Text& addText(Node& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, float fontSize, Color color);

} // namespace overlay
} // namespace hr
