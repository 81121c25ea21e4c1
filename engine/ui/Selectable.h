#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace hr {

/// Tints of a widget's target graphic in each state.
struct StateColors {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

/// Base of the widgets a player presses (buttons, sliders, toggles): the interactable switch, the
/// pressed state and the tint of the target graphic. Subclasses hear presses only while interactable.
class Selectable : public Component, public PointerHandler {
public:
    /// The graphic tinted by state; when empty, the first graphic on the same node.
    Ref<Graphic> targetGraphic;
    StateColors colors;
    /// Where the keyboard's or pad's focus starts on its screen.
    bool firstFocus = false;
    /// Escape or the pad's B presses it: the screen's way back.
    bool backAction = false;
    /// False for a touch area (a drag pad) that the focus passes by.
    bool focusable = true;

    /// Whether the focus may rest on it and press it as a click does.
    virtual bool takesFocus() const { return focusable; }

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    bool isPressed() const { return pressCount_ > 0; }

    void onActivated() override;
    void onDeactivated() override;

    // A widget that is not interactable still takes the press, so nothing behind it is pressed instead.
    void onPointerDown(const PointerEvent& event) final;
    void onDrag(const PointerEvent& event) final;
    void onPointerUp(const PointerEvent& event) final;
    void onPointerClick(const PointerEvent& event) final;

protected:
    virtual void pressed(const PointerEvent&) {}
    virtual void dragged(const PointerEvent&) {}
    virtual void released(const PointerEvent&) {}
    virtual void clicked(const PointerEvent&) {}

private:
    Graphic* target() const;
    void refreshTint();

    bool interactable_ = true;
    int pressCount_ = 0; // one per pointer holding it
};

} // namespace hr
