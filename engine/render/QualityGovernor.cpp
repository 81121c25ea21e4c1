/*
 * Turns measured frame times into a quality level. addFrame advances the clock, takes off the wait
 * and lets admit sort out stalls; admitted frames collect in a run, and once that is complete
 * levelFor turns its typical time into a level, which moveTo clamps and stores. Settling and
 * rejected frames still advance the clock, because it dates stalls and abandoned levels.
 */
#include "engine/render/QualityGovernor.h"

#include <algorithm>

namespace hr {
namespace {

constexpr float kTooSlow = 1.06f;   // share of the budget above which the level steps down
constexpr float kFarTooSlow = 1.8f; // ... and above which it steps down two at once
constexpr float kHopeless = 4;      // ... and above which nothing but the lowest level can help
constexpr float kRoomToSpare = 0.7f; // share of the budget below which it steps back up

} // namespace

QualityGovernor::QualityGovernor(float frameBudgetSeconds, int startLevel)
    : budget_(frameBudgetSeconds), level_(std::clamp(startLevel, kBestQuality, kLowestQuality)) {
    tooSlowAt_.fill(-1);
}

bool QualityGovernor::runIsComplete() const {
    // Frames of 0.15 s end the run at the seventh (1.05 s), while frames of 16 ms need all 20.
    return inRun_ == kRun || (inRun_ >= kShortRun && runSeconds_ >= kRunSeconds);
}

float QualityGovernor::medianOfRun() {
    const auto end = run_.begin() + inRun_;
    const auto middle = run_.begin() + inRun_ / 2;
    // With 20 frames this is the eleventh shortest. The partial sort shuffles run_, so the run has
    // to start over afterwards, as addFrame makes it do.
    std::nth_element(run_.begin(), middle, end);
    return *middle;
}

void QualityGovernor::moveTo(int level) {
    level = std::clamp(level, kBestQuality, kLowestQuality);
    // Only a step down enters the loop: going from 1 to 3 stamps levels 1 and 2.
    for (int slower = level_; slower < level; ++slower) tooSlowAt_[static_cast<std::size_t>(slower)] = clock_;
    level_ = level;
}

int QualityGovernor::levelFor(float typical) const {
    if (typical > budget_ * kHopeless) return kLowestQuality;
    if (typical > budget_ * kFarTooSlow) return level_ + 2;
    if (typical > budget_ * kTooSlow) return level_ + 1;
    if (typical < budget_ * kRoomToSpare && level_ > kBestQuality) {
        const float leftAt = tooSlowAt_[static_cast<std::size_t>(level_ - 1)];
        if (leftAt < 0 || clock_ - leftAt > kRetryAfter) return level_ - 1;
    }
    return level_;
}

bool QualityGovernor::admit(float seconds) {
    const bool afterSlowFrame = previousFrame_ > budget_ * kFarTooSlow;
    const bool afterStall = previousFrame_ > kStall;
    previousFrame_ = seconds;
    if (seconds <= kStall) return seconds > 0;
    // A stall: its first frame may begin a new one close behind the last.
    const bool recurs = !afterStall && lastStallEnd_ >= 0 && clock_ - seconds - lastStallEnd_ <= kStallsRecurWithin;
    lastStallEnd_ = clock_;
    runHasRecurringStall_ = runHasRecurringStall_ || recurs;
    return afterSlowFrame || recurs;
}

void QualityGovernor::sceneBuilt() {
    settling_ = kSettleFrames;
    inRun_ = 0;
    runSeconds_ = 0;
    runHasRecurringStall_ = false;
}

bool QualityGovernor::addFrame(float seconds, float waited) {
    clock_ += seconds;
    if (settling_ > 0) {
        --settling_;
        previousFrame_ = 0;
        return false;
    }
    seconds = std::max(seconds - waited, 0.0f);
    if (!admit(seconds)) return false;
    run_[static_cast<std::size_t>(inRun_++)] = seconds;
    runSeconds_ += seconds;
    if (!runIsComplete()) return false;
    const float mean = runSeconds_ / static_cast<float>(inRun_);
    float typical = medianOfRun();
    // Nineteen frames of 5 ms and one stall of 0.3 s have a median of 5 ms but a mean of 19.75 ms,
    // which steps down at a budget of 1/60 s.
    if (runHasRecurringStall_) typical = std::max(typical, mean);
    inRun_ = 0;
    runSeconds_ = 0;
    runHasRecurringStall_ = false;
    const int before = level_;
    moveTo(levelFor(typical));
    return level_ != before;
}

} // namespace hr
