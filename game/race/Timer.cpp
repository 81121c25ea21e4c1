/*
 * Adds frame time to an elapsed total, takes it from a remaining one and writes one of the two to
 * the label. onFrame feeds Add while Running holds, and Add ends in Show, so time added from
 * elsewhere takes the same path. Both totals move in either mode; countDown chooses only which is
 * shown.
 */
#include "game/race/Timer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/controls/ControllerManager.h"
#include "game/race/GamePlayManager.h"
#include "game/race/RaceTimeText.h"

namespace hr {
namespace {

constexpr float kSecondsPerMinute = 60;

} // namespace

void Timer::onCreated() {
    if (timerText) return;
    if (const Node* label = node().findChild("TimerText")) timerText = label->getComponent<Text>();
}

void Timer::onFirstFrame() { _timeLeft = totaltimeInMinutes * kSecondsPerMinute; }

// The control manager runs from the control scene's load, so the clock takes in the cut-scene
// and the countdown too.
bool Timer::Running() {
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    return (manager && manager->GamePlayBegun()) || ControllerManager::Instance;
}

void Timer::onFrame() {
    if (Running()) Add(engine().time().deltaTime());
}

void Timer::Add(float seconds) {
    _timeElapsed += seconds;
    _timeLeft -= seconds;
    Show();
}

void Timer::Show() {
    if (countDown) {
        // At zero the label keeps its last text; TimeElapsed is not written in this mode at all.
        if (_timeLeft <= 0) {
            Log::info("time is up");
            return;
        }
        if (timerText) timerText->setText(RaceTimeText(_timeLeft).view());
        return;
    }
    const RaceTimeText shown(_timeElapsed);
    if (timerText) timerText->setText(shown.view());
    TimeElapsed.assign(shown.view());
}

} // namespace hr
