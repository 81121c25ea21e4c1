/*
 * Computes screen boxes by recursion: it climbs from a node to its top-most canvas, or to the
 * tree's root when there is none, and applies each level's anchors and scale on the way back.
 * Nothing is cached, so each query walks the parents again and sees the current screen size and
 * transforms.
 */
#include "engine/ui/Layout.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hr {
namespace {

Vec2 times(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

ScreenLayout bareScreen(const Node& node) {
    const Platform& platform = node.engine().platform();
    const Vec2 size{static_cast<float>(platform.screenWidth()), static_cast<float>(platform.screenHeight())};
    return {{{}, size}, size, {1, 1}};
}

// Keeps climbing after a match, so the outermost of nested canvases wins; null when there is none.
const Node* topCanvasNode(const Node& node) {
    const Node* top = nullptr;
    for (const Node* at = &node; at; at = at->parent()) {
        if (at->getComponent<Canvas>()) top = at;
    }
    return top;
}

// Only canvasNode ends the climb early, so a canvas nested below it is laid out like an ordinary
// child.
ScreenLayout layoutBelow(const Node& node, const Node* canvasNode) {
    if (&node == canvasNode) return canvasLayout(*node.getComponent<Canvas>());
    const ScreenLayout parent = node.parent() ? layoutBelow(*node.parent(), canvasNode) : bareScreen(node);
    return childLayout(parent, node);
}

} // namespace

ScreenLayout canvasLayout(const Canvas& canvas) {
    const Platform& platform = canvas.engine().platform();
    const Vec2 screen{static_cast<float>(platform.screenWidth()), static_cast<float>(platform.screenHeight())};
    const float scale = canvas.scaleFactor();
    return {{{}, screen}, screen / scale, {scale, scale}};
}

ScreenLayout childLayout(const ScreenLayout& parent, const Node& node) {
    const RectTransform* transform = node.getComponent<RectTransform>();
    if (!transform) return parent;
    // Everything up to the pivot is in the parent's units, measured from the parent's lower-left corner.
    const Vec2 anchorLow = times(transform->anchorMin, parent.sizeInUnits);
    const Vec2 anchorHigh = times(transform->anchorMax, parent.sizeInUnits);
    // Anchors at 0 and 1 in a parent 800 wide with a sizeDelta of -20 give 780; when both anchors
    // coincide, the size is sizeDelta itself.
    const Vec2 sizeInUnits = anchorHigh - anchorLow + transform->sizeDelta;
    const Vec2 pivotInUnits = anchorLow + times(anchorHigh - anchorLow, transform->pivot) + transform->anchoredPosition;

    // The node's own scale grows or shrinks it about its pivot, and everything inside it with it.
    const Vec3 scale = node.localScale();
    const Vec2 pixelsPerUnit = times(parent.pixelsPerUnit, {scale.x, scale.y});
    // Uses the parent's pixels per unit, not the node's own, so scaling the node leaves its pivot
    // in place.
    const Vec2 pivotOnScreen = parent.rect.min + times(parent.pixelsPerUnit, pivotInUnits);
    const Vec2 sizeOnScreen = times(pixelsPerUnit, sizeInUnits);
    return {{pivotOnScreen - times(sizeOnScreen, transform->pivot), sizeOnScreen}, sizeInUnits, pixelsPerUnit};
}

ScreenLayout screenLayout(const Node& node) { return layoutBelow(node, topCanvasNode(node)); }

} // namespace hr
