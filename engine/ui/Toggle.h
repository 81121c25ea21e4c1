#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace hr {

class ToggleGroup;

/// An on/off switch that flips when clicked; in a group, turning one on turns the others off.
class Toggle : public Selectable {
public:
    /// Shown while on (its component is enabled) and hidden while off; optional.
    Ref<Graphic> checkmark;
    /// Called with the new state whenever it changes, by code or by the player.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    ToggleGroup* group() const { return group_.get(); }
    /// Joins a group (null leaves it); a toggle that joins while on turns the group's others off.
    void setGroup(ToggleGroup* group);

    void onActivated() override;
    void onDestroyed() override;

protected:
    void clicked(const PointerEvent& event) override;

private:
    void place(bool on, bool notify);
    void refreshCheckmark(bool on);

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace hr
