/*
 * Moves a content box under a viewport by working on the content's lower-left corner in screen
 * pixels. Dragging, setting a normalised position and scrolling to a box each pick a wanted
 * corner, which placeContent clamps, converts to an anchored position, stores and announces. Boxes
 * are measured anew for each request, so no scroll state is kept besides the content's own
 * anchoredPosition. Without content, requests do nothing and queries return zero.
 */
#include "engine/ui/ScrollArea.h"

#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Layout.h"


namespace hr {
namespace {

float cornerInRange(float wanted, float viewportMin, float hidden) {
    // Needs hidden of at least 0, or the bounds would cross. With the viewport at 100 and 300
    // hidden, the corner may lie from -200 to 100.
    return clamp(wanted, viewportMin - hidden, viewportMin);
}

float fraction(float viewportMin, float contentMin, float hidden) {
    // The further left or down the content's corner lies, the higher the fraction: viewport at
    // 100, corner at -50 and 300 hidden give 0.5.
    return hidden > 0 ? clamp01((viewportMin - contentMin) / hidden) : 0.0f;
}

// How far a box must move along one axis to lie within the viewport; one larger than the viewport
// shows from its leading edge (`leadingHigh`: the high one, as the top is for a list read downwards).
float shiftToShow(float boxMin, float boxSize, float viewMin, float viewSize, bool leadingHigh) {
    if (boxSize >= viewSize) return leadingHigh ? (viewMin + viewSize) - (boxMin + boxSize) : viewMin - boxMin;
    if (boxMin < viewMin) return viewMin - boxMin;
    // A box from 250 to 350 in a viewport from 100 to 300 overshoots by 50, so it moves by -50.
    const float overshoot = (boxMin + boxSize) - (viewMin + viewSize);
    return overshoot > 0 ? -overshoot : 0.0f;
}

} // namespace

ScrollArea::Boxes ScrollArea::boxes() const {
    Boxes result;
    result.viewport = screenLayout(node()).rect;
    result.content = content->screenRect();
    result.hidden = result.content.size - result.viewport.size;
    return result;
}

Vec2 ScrollArea::normalizedPosition() const {
    if (!content) return {};
    const Boxes at = boxes();
    return {fraction(at.viewport.min.x, at.content.min.x, at.hidden.x),
            fraction(at.viewport.min.y, at.content.min.y, at.hidden.y)};
}

void ScrollArea::setNormalizedPosition(Vec2 position) {
    if (!content) return;
    const Boxes at = boxes();
    // Inverse of fraction(): position 0 puts the two lower-left corners together, 1 the
    // upper-right ones.
    const Vec2 corner = at.viewport.min - Vec2{clamp01(position.x) * at.hidden.x, clamp01(position.y) * at.hidden.y};
    placeContent(corner, true, true);
}

Vec2 ScrollArea::positionShowing(const Rect& box) const {
    if (!content) return {};
    const Boxes at = boxes();
    return anchoredPositionFor(cornerShowing(at, box), at);
}

void ScrollArea::scrollToShow(const Rect& box) {
    if (!content) return;
    const Boxes at = boxes();
    placeContent(cornerShowing(at, box), horizontal, vertical);
}

Vec2 ScrollArea::cornerShowing(const Boxes& at, const Rect& box) const {
    Vec2 corner = at.content.min;
    if (horizontal && at.hidden.x > 0) {
        const float shift = shiftToShow(box.min.x, box.size.x, at.viewport.min.x, at.viewport.size.x, false);
        corner.x = cornerInRange(corner.x + shift, at.viewport.min.x, at.hidden.x);
    }
    if (vertical && at.hidden.y > 0) {
        const float shift = shiftToShow(box.min.y, box.size.y, at.viewport.min.y, at.viewport.size.y, true);
        corner.y = cornerInRange(corner.y + shift, at.viewport.min.y, at.hidden.y);
    }
    return corner;
}

Vec2 ScrollArea::anchoredPositionFor(Vec2 corner, const Boxes& at) const {
    const Vec2 shift = corner - at.content.min;
    const Node* parent = content->node().parent();
    // anchoredPosition counts in the parent's units, so the content's own scale must stay out: at
    // 2 pixels per unit, a 30 pixel shift is 15 units.
    const Vec2 pixelsPerUnit = parent ? screenLayout(*parent).pixelsPerUnit : Vec2{1, 1};
    // A parent scaled to zero would make the division below fail; the content stays put.
    if (pixelsPerUnit.x == 0 || pixelsPerUnit.y == 0) return content->anchoredPosition;
    return content->anchoredPosition + Vec2{shift.x / pixelsPerUnit.x, shift.y / pixelsPerUnit.y};
}

void ScrollArea::onDrag(const PointerEvent& event) {
    if (!content || (!horizontal && !vertical)) return;
    // The delta adds to where the content is now, so movement past an end is dropped, not stored
    // up.
    placeContent(content->screenRect().min + event.delta, horizontal, vertical);
}

void ScrollArea::placeContent(Vec2 corner, bool moveX, bool moveY) {
    const Boxes at = boxes();
    Vec2 target = at.content.min;
    if (moveX && at.hidden.x > 0) target.x = cornerInRange(corner.x, at.viewport.min.x, at.hidden.x);
    if (moveY && at.hidden.y > 0) target.y = cornerInRange(corner.y, at.viewport.min.y, at.hidden.y);
    if (target == at.content.min) return;
    const Vec2 position = anchoredPositionFor(target, at);
    // Keeps onValueChanged silent when the conversion leaves the position as it was.
    if (position == content->anchoredPosition) return;
    content->anchoredPosition = position;
    onValueChanged.invoke(normalizedPosition());
}

} // namespace hr
