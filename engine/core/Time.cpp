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

int Time::takePhysicsSteps(int maxSteps) {
    // A tiny tolerance keeps 1/60 s frames from losing a step to rounding.
    const double step = fixedDeltaTime_;
    int steps = static_cast<int>((accumulator_ + step * 1e-4) / step);
    if (steps > maxSteps) {
        steps = maxSteps;
        accumulator_ = 0;
    } else {
        accumulator_ = std::max(0.0, accumulator_ - steps * step);
    }
    return steps;
}

void Time::endPhysicsStep() {
    inPhysicsStep_ = false;
    fixedTime_ += fixedDeltaTime_;
}

} // namespace hr
