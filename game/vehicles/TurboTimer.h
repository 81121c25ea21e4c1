#pragma once
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace hr {

/// A running turbo's length in physics steps: it lasts the same steps however long the frames are
/// (a delayed call would end it at the first frame after, up to a frame late) and wherever in the
/// race it fires (a deadline in absolute time rounds differently at different times).
class TurboTimer {
public:
    void start(const Time& time, float seconds) {
        stepsLeft_ = std::max(1, static_cast<int>(std::ceil(seconds / time.fixedDeltaTime() - 1e-3f)));
    }
    void stop() { stepsLeft_ = 0; }
    bool running() const { return stepsLeft_ > 0; }
    /// Counts a step; true once, at the step that ends a running turbo.
    bool endsNow() { return stepsLeft_ > 0 && --stepsLeft_ == 0; }

private:
    int stepsLeft_ = 0;
};

} // namespace hr
