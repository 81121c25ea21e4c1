/*
 * Setters and pointer input both end in place(), which constrains and stores the value, moves the
 * fill and handle anchors, and only then notifies. Pointer positions become a fraction of the
 * slider's box, and values a fraction of their range. Reversed directions flip the fraction both
 * ways, so the handle follows the pointer.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

float& along(Vec2& v, bool vertical) { return vertical ? v.y : v.x; }
float along(const Vec2& v, bool vertical) { return vertical ? v.y : v.x; }

} // namespace

void Slider::setValue(float value) { place(value, true); }

void Slider::setValueWithoutNotify(float value) { place(value, false); }

float Slider::normalizedValue() const { return inverseLerp(minValue, maxValue, value_); }

void Slider::setNormalizedValue(float fraction) { setValue(lerp(minValue, maxValue, fraction)); }

void Slider::onActivated() {
    Selectable::onActivated();
    refreshShownState();
}

void Slider::pressed(const PointerEvent& event) { followPointer(event.position); }

void Slider::dragged(const PointerEvent& event) { followPointer(event.position); }

float Slider::constrained(float value) const {
    // The range may be given in descending order, while clamp needs its bounds sorted.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float inRange = clamp(value, low, high);
    return wholeNumbers ? std::round(inRange) : inRange;
}

void Slider::place(float value, bool notify) {
    const float next = constrained(value);
    // Compared after constraining, so a push past the end, or a drag that rounds to the same whole
    // number, does not notify.
    const bool changed = next != value_;
    value_ = next;
    refreshShownState(); // even when unchanged, so a fill or handle given after creation shows the value
    if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::followPointer(Vec2 position) {
    const Rect box = screenLayout(node()).rect;
    const float length = along(box.size, vertical());
    // A box without length would mean dividing by zero.
    if (length <= 0) return;
    // In a box that starts at 100 and is 200 long, a pointer at 150 gives 0.25; beyond the box the
    // fraction stays at 0 or 1.
    const float fraction = clamp01((along(position, vertical()) - along(box.min, vertical())) / length);
    setNormalizedValue(reversed() ? 1 - fraction : fraction);
}

bool Slider::vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }

bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Slider::refreshShownState() {
    const float fraction = normalizedValue();
    const float at = reversed() ? 1 - fraction : fraction;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        // A normalised value of 0.25 fills from 0 to 0.25, or from 0.75 to 1 when reversed.
        if (reversed()) along(fill->anchorMin, vertical()) = at;
        else along(fill->anchorMax, vertical()) = at;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        // Equal anchors pin the handle to one point along the slider, while across it the handle
        // stretches with its parent.
        along(handle->anchorMin, vertical()) = along(handle->anchorMax, vertical()) = at;
    }
}

} // namespace hr
