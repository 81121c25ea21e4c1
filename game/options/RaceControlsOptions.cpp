/*
 * Hides the controls the settings rule out, once on the first frame, and afterwards turns the
 * bound camera key into a press of the camera button.
 */
#include "game/options/RaceControlsOptions.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyboardAction.h"

namespace hr {

// It can hide but not show, so a control the scene keeps off stays off.
void RaceControlsOptions::show(const Ref<Node>& control, bool shown) {
    if (Node* node = control.get(); node && !shown) node->setActive(false);
}

void RaceControlsOptions::onFirstFrame() {
    const OptionValues& options = GameOptions::Current();
    const bool any = options.showOnScreenControls;
    const ControlScheme scheme = options.controlScheme;
    show(leftTurn, any && scheme == ControlScheme::TurnButtons);
    show(rightTurn, any && scheme == ControlScheme::TurnButtons);
    // TurnButtons keeps all four controls, TouchPad keeps brake and track pad, and Keyboard keeps
    // none.
    show(brake, any && scheme != ControlScheme::Keyboard);
    show(trackPad, any && scheme != ControlScheme::Keyboard);
}

void RaceControlsOptions::onFrame() {
    const KeyBindings& keys = GameOptions::Keys();
    const Input& input = engine().input();
    // A hidden camera button makes the key do nothing too.
    if (cameraButton && cameraButton->node().activeInHierarchy() && keys.pressed(input, kCamera)) cameraButton->onClick->invoke();
}

} // namespace hr
