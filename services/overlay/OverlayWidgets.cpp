/*
 * Builds the basic pieces of an overlay screen by adding components to nodes and returning them
 * for further setup; addText creates a child node and boxes it with place.
 */
#include "services/overlay/OverlayWidgets.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hr::overlay {

// The one anchor serves as both anchors and as pivot, so {0.5, 0.5} sets all three to that point.
RectTransform& place(Node& node, Vec2 anchor, Vec2 size, Vec2 position) {
    auto& box = node.addComponent<RectTransform>();
    box.anchorMin = box.anchorMax = anchor;
    box.pivot = anchor;
    box.sizeDelta = size;
    box.anchoredPosition = position;
    return box;
}

Image& fill(Node& node, Color color) {
    auto& image = node.addComponent<Image>();
    image.color = color;
    return image;
}

// No wording is set here; the caller puts it into the returned Text.
Text& addText(Node& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position, float fontSize, Color color) {
    Node& node = parent.addChild(name);
    place(node, anchor, size, position);
    auto& text = node.addComponent<Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

} // namespace hr::overlay
