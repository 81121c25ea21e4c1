#include "game/race/Cinimatic.h"

#include "engine/anim/Timeline.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/controls/ControllerUiManager.h"
#include "game/race/Level.h"
#include "game/race/Timer.h"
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
    if (Timeline* timeline = node().getComponent<Timeline>()) {
        CountSkippedPart(timeline->length - timeline->time());
        timeline->stop();
    }
    CutSceneEnded();
}

// The race clock runs through the fly-by, so its recorded time includes it: the part a press skips
// still counts, or skipping would buy a better time and a faster best run than watching.
void Cinimatic::CountSkippedPart(float seconds) {
    const ControllerUiManager* hud = ControllerUiManager::instance.get();
    if (hr::Timer* clock = hud ? hud->Timer() : nullptr; clock && seconds > 0) clock->Add(seconds);
}

} // namespace hr
