#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace hr {

/// A value between a minimum and a maximum, set by pressing or dragging along the slider's box.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Set the range before the value: a value is kept inside the range when it is set.
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    /// Shown state, both optional: the fill stretches from the start to the value, the handle sits at it.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    /// Called with the new value whenever it changes, by code or by the player.
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    /// Where the value lies in the range, 0..1.
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    /// A press would set the value where it lands, so a focus press has no meaning here.
    bool takesFocus() const override { return false; }
    void onActivated() override;

protected:
    void pressed(const PointerEvent& event) override;
    void dragged(const PointerEvent& event) override;

private:
    float constrained(float value) const;
    void place(float value, bool notify);
    void followPointer(Vec2 position);
    bool vertical() const;
    bool reversed() const;
    void refreshShownState();

    float value_ = 0;
};

} // namespace hr
