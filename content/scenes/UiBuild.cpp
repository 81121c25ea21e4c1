/*
 * Builds screens out of nodes: each helper adds one named child to the parent it is given, sets
 * its rectangle and look, and returns a reference for the caller to adjust further. Images and
 * labels stand on the two box helpers, and panels, modals and buttons stand on images. Children
 * are added back to front, so the order of calls decides what covers what.
 */
#include "content/scenes/UiBuild.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hr {

Node& addCanvas(Node& parent, const std::string& name, int sortOrder) {
    Node& node = parent.addChild(name);
    auto& canvas = node.addComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.fitWholeReference = true;
    node.addComponent<RectTransform>().fillParent();
    return node;
}

Node& addBox(Node& parent, const std::string& name, const UiPlace& place) {
    Node& node = parent.addChild(name);
    auto& rect = node.addComponent<RectTransform>();
    // Equal anchors pin the box to one point of the parent, so `sizeDelta` is its whole size and
    // does not grow with the parent.
    rect.anchorMin = rect.anchorMax = place.anchor;
    rect.pivot = place.pivot;
    rect.sizeDelta = place.size;
    rect.anchoredPosition = place.offset;
    return node;
}

Node& addStretchedBox(Node& parent, const std::string& name) {
    Node& node = parent.addChild(name);
    node.addComponent<RectTransform>().fillParent();
    return node;
}

Image& addImage(Node& parent, const std::string& name, const UiPlace& place, Color color) {
    auto& image = addBox(parent, name, place).addComponent<Image>();
    image.color = color;
    return image;
}

Image& addStretchedImage(Node& parent, const std::string& name, Color color) {
    auto& image = addStretchedBox(parent, name).addComponent<Image>();
    image.color = color;
    return image;
}

Text& addLabel(Node& parent, const std::string& name, const UiPlace& place, const std::string& text, float fontSize,
               TextAlignment alignment, Color color) {
    auto& label = addBox(parent, name, place).addComponent<Text>();
    label.setText(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    // A caption must not take the press meant for the button under it.
    label.raycastTarget = false;
    return label;
}

Node& addModal(Node& parent, const std::string& name, Vec2 boxSize, Color dim) {
    Node& backdrop = addStretchedImage(parent, name, dim).node();
    Image& box = addImage(backdrop, "Box", {{0.5f, 0.5f}, boxSize}, kModalBackColor);
    box.sprite = "Rounded";
    // Presses on the box fall through to the backdrop, which stops them there.
    box.raycastTarget = false;
    addFrame(box.node(), kPanelAccentColor);
    return backdrop;
}

Node& addPanel(Node& parent, const std::string& name, const UiPlace& place, Color accent, Color back) {
    Image& panel = addImage(parent, name, place, back);
    panel.sprite = "Rounded";
    // Added before the caller's own children, so those draw over the outline.
    addFrame(panel.node(), accent);
    return panel.node();
}

Image& addFrame(Node& parent, Color color) {
    auto& frame = addStretchedBox(parent, "Frame").addComponent<Image>();
    frame.sprite = "Frame";
    frame.color = color;
    frame.raycastTarget = false;
    return frame;
}

Button& addButton(Node& parent, const std::string& name, const UiPlace& place, const std::string& caption,
                  Color background) {
    Image& image = addImage(parent, name, place, background);
    image.sprite = "Rounded";
    auto& button = image.node().addComponent<Button>();
    button.targetGraphic = &image;
    // With an empty caption there is no "Text" child to look up later.
    if (!caption.empty()) {
        // The caption's box matches the button's size, and its font follows the height: a button
        // 80 units high gets size 36.
        addLabel(image.node(), "Text", {{0.5f, 0.5f}, place.size}, caption, place.size.y * 0.45f);
    }
    return button;
}

} // namespace hr
