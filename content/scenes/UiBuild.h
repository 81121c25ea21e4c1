#pragma once
#include "engine/math/Vec2.h"
#include "engine/ui/Color.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace hr {

class Button;
class Image;
class Node;
class Text;

/// The look of every screen: near-black panels with one accent outline, white and grey-blue text.
inline constexpr Color kPanelBackColor{0.043f, 0.063f, 0.125f, 0.88f};
/// A modal's box hides what it covers: at a panel's opacity the figures of a panel beneath read through it.
inline constexpr Color kModalBackColor{0.043f, 0.063f, 0.125f, 1};
inline constexpr Color kPanelAccentColor{0.098f, 0.902f, 1.00f, 1};
inline constexpr Color kPanelButtonColor{0.10f, 0.55f, 0.85f, 0.95f};
inline constexpr Color kTextColor{0.949f, 0.965f, 1.00f, 1};
inline constexpr Color kSecondaryTextColor{0.604f, 0.655f, 0.780f, 1};
inline constexpr Color kWarningColor{1.00f, 0.231f, 0.29f, 1};
/// Under texts that sit over the race: a soft dark copy keeps them readable on bright ships.
inline constexpr Color kTextShadowColor{0, 0, 0, 0.75f};

/// Where a widget sits in its parent: anchors (fractions of the parent), pivot, size and offset in canvas units.
struct UiPlace {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 offset{};
    Vec2 pivot{0.5f, 0.5f};
};

/// A full-screen overlay canvas (1920×1080 reference) under the node, scaled so that the whole
/// reference fits any window: what is laid out apart in it stays apart and on screen from 4:3 to
/// 21:9, and only what is anchored to the edges moves apart on a window of another shape.
Node& addCanvas(Node& parent, const std::string& name, int sortOrder = 0);
/// A widget box at its place in the parent; the stretched one fills the parent.
Node& addBox(Node& parent, const std::string& name, const UiPlace& place);
Node& addStretchedBox(Node& parent, const std::string& name);
Image& addImage(Node& parent, const std::string& name, const UiPlace& place, Color color);
/// An image over the whole of its parent (a backdrop over the whole window, of any shape).
Image& addStretchedImage(Node& parent, const std::string& name, Color color);
Text& addLabel(Node& parent, const std::string& name, const UiPlace& place, const std::string& text, float fontSize,
               TextAlignment alignment = TextAlignment::MiddleCenter, Color color = Color::white());
/// A modal panel: a full-screen dimming backdrop named `name` that takes every press, with a rounded,
/// opaque and outlined panel "Box" of `boxSize` in its centre. Place the panel's widgets on the
/// returned backdrop (offsets from the centre), so their paths read "<name>/<widget>".
Node& addModal(Node& parent, const std::string& name, Vec2 boxSize, Color dim = {0, 0, 0, 0.6f});
/// A panel: a near-black rounded box with a thin outline child "Frame" in its accent colour;
/// children added to the returned node draw on the box, over the outline.
Node& addPanel(Node& parent, const std::string& name, const UiPlace& place, Color accent = kPanelAccentColor,
               Color back = kPanelBackColor);
/// A thin rounded outline over the whole of its parent, drawn after the parent's own look.
Image& addFrame(Node& parent, Color color);
/// A button on a rounded background with a caption child "Text".
Button& addButton(Node& parent, const std::string& name, const UiPlace& place, const std::string& caption,
                  Color background);

} // namespace hr
