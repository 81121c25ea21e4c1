#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace hr {

class Time;

/// The steps that act on ads-service objects: each runs during the frame after the one that posted it.
class MainThreadQueue {
public:
    explicit MainThreadQueue(const Time& time) : time_(time) {}

    void Post(std::function<void()> step);
    /// Runs, in posting order, every step posted before the current frame.
    void RunDue();
    std::size_t PendingCount() const { return steps_.size(); }

private:
    struct Step {
        std::int64_t frame;
        std::function<void()> run;
    };

    const Time& time_;
    std::vector<Step> steps_;
    std::vector<Step> running_; // kept between frames so an idle frame allocates nothing
};

} // namespace hr
