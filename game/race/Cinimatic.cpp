#include "game/race/Cinimatic.h"

#include "engine/anim/Timeline.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/race/Level.h"
#include "game/screens/RacePauser.h"

namespace hr {

void Cinimatic::CutSceneEnded() {
    if (Level* level = node().getComponentInParent<Level>(true)) level->CutSceneCompleted();
    node().setActive(false);
}

// While paused the fly-by stands still, and the presses belong to the pause panel.
void Cinimatic::onFrame() {
    if (engine().time().timeScale() == 0) return;
    const Input& input = engine().input();
    const bool tapped = input.anyPointerPressed() && !engine().ui().controlPressedThisFrame(); // a button acts instead
    if (!tapped && !RacePauser::OtherKeyDown(input)) return;
    if (Timeline* timeline = node().getComponent<Timeline>()) timeline->stop();
    CutSceneEnded();
}

} // namespace hr
