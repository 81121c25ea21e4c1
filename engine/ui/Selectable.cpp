/*
 * Counts the pointers holding a widget and derives its tint from that count and the interactable
 * switch. Turning the switch off or deactivating the widget drops the count to zero without
 * calling released().
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"

namespace hr {

void Selectable::setInteractable(bool interactable) {
    if (interactable == interactable_) return;
    interactable_ = interactable;
    if (!interactable_) pressCount_ = 0;
    refreshTint();
}

void Selectable::onActivated() { refreshTint(); }

void Selectable::onDeactivated() {
    pressCount_ = 0;
    refreshTint();
}

void Selectable::onPointerDown(const PointerEvent& event) {
    if (!interactable_) return;
    ++pressCount_;
    refreshTint();
    // Comes after the count and tint are updated, so a subclass finds isPressed() true here.
    pressed(event);
}

void Selectable::onDrag(const PointerEvent& event) {
    if (interactable_ && pressCount_ > 0) dragged(event);
}

void Selectable::onPointerUp(const PointerEvent& event) {
    if (pressCount_ == 0) return;
    // With two pointers down, the first release leaves 1 and the pressed tint stays.
    --pressCount_;
    refreshTint();
    released(event);
}

void Selectable::onPointerClick(const PointerEvent& event) {
    if (interactable_) clicked(event);
}

Graphic* Selectable::target() const {
    if (Graphic* chosen = targetGraphic.get()) return chosen;
    return node().getComponent<Graphic>();
}

void Selectable::refreshTint() {
    Graphic* graphic = target();
    if (!graphic) return;
    // Disabled takes precedence over pressed.
    graphic->tint = !interactable_ ? colors.disabled : pressCount_ > 0 ? colors.pressed : colors.normal;
}

} // namespace hr
