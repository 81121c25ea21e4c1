/*
 * Holds an on/off state and keeps its checkmark and group in step with it. Clicks and both setters
 * end in place(), which stores the state, then lets the group turn its others off, then calls the
 * listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace hr {

void Toggle::setIsOn(bool on) { place(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { place(on, false); }

void Toggle::setGroup(ToggleGroup* group) {
    // Leaving comes first, so joining the same group again does not list the toggle twice.
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    if (!group) return;
    group->add(*this);
    if (isOn_) group->toggleTurnedOn(*this);
}

void Toggle::onActivated() {
    Selectable::onActivated();
    refreshCheckmark(isOn_);
}

void Toggle::onDestroyed() { setGroup(nullptr); }

void Toggle::clicked(const PointerEvent&) {
    ToggleGroup* group = group_.get();
    if (isOn_ && group && !group->allowSwitchOff) return; // the group keeps one on
    setIsOn(!isOn_);
}

void Toggle::place(bool on, bool notify) {
    refreshCheckmark(on); // even when unchanged, so a checkmark given after creation shows the state
    if (on == isOn_) return;
    isOn_ = on;
    if (on) {
        // The others switch off through setIsOn(), so their listeners run before this toggle's,
        // and run even when this one is set without notify.
        if (ToggleGroup* group = group_.get()) group->toggleTurnedOn(*this);
    }
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::refreshCheckmark(bool on) {
    if (Graphic* mark = checkmark.get()) mark->setEnabled(on);
}

} // namespace hr
