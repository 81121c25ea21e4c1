#include "game/ads/MainThreadQueue.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace hr {

void MainThreadQueue::Post(std::function<void()> step) { steps_.push_back({time_.frameCount(), std::move(step)}); }

void MainThreadQueue::RunDue() {
    const std::int64_t frame = time_.frameCount();
    // Steps are posted in frame order, so the due ones are a prefix.
    auto firstLater = std::find_if(steps_.begin(), steps_.end(), [frame](const Step& step) { return step.frame >= frame; });
    if (firstLater == steps_.begin()) return;
    running_.assign(std::make_move_iterator(steps_.begin()), std::make_move_iterator(firstLater));
    steps_.erase(steps_.begin(), firstLater);
    // A step may post more; those wait for the next frame.
    for (Step& step : running_) step.run();
    running_.clear();
}

} // namespace hr
