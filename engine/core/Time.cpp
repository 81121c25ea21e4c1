#include "engine/core/Time.h"

#include <algorithm>

namespace hr {

void Time::setFixedDeltaTime(float seconds) { fixedDeltaTime_ = std::max(seconds, 0.0001f); }

void Time::beginFrame(float unscaledSeconds) {
    ++frameCount_;
    unscaledDeltaTime_ = std::max(unscaledSeconds, 0.0f);
    const float capped = std::min(unscaledDeltaTime_, maximumDeltaTime_);
    deltaTime_ = capped * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    accumulator_ += deltaTime_;
}

// No cap here: the clock's own cap on a frame bounds the steps, and a cap below it would let game
// time (the race clock, delayed calls, a script's waits) run ahead of what was simulated.
int Time::takePhysicsSteps() {
    // A tiny tolerance keeps 1/60 s frames from losing a step to rounding.
    const double step = fixedDeltaTime_;
    const int steps = static_cast<int>((accumulator_ + step * 1e-4) / step);
    accumulator_ = std::max(0.0, accumulator_ - steps * step);
    return steps;
}

void Time::endPhysicsStep() {
    inPhysicsStep_ = false;
    fixedTime_ += fixedDeltaTime_;
}

} // namespace hr
