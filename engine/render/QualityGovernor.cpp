#include "engine/render/QualityGovernor.h"

#include <algorithm>

namespace hr {
namespace {

constexpr float kTooSlow = 1.06f;   // share of the budget above which the level steps down
constexpr float kFarTooSlow = 1.8f; // ... and above which it steps down two at once
constexpr float kRoomToSpare = 0.7f; // share of the budget below which it steps back up

} // namespace

QualityGovernor::QualityGovernor(float frameBudgetSeconds, int startLevel)
    : budget_(frameBudgetSeconds), level_(std::clamp(startLevel, kBestQuality, kLowestQuality)) {
    tooSlowAt_.fill(-1);
}

float QualityGovernor::medianOfRun() {
    std::array<float, kRun> sorted = run_;
    std::nth_element(sorted.begin(), sorted.begin() + kRun / 2, sorted.end());
    return sorted[kRun / 2];
}

void QualityGovernor::moveTo(int level) {
    level = std::clamp(level, kBestQuality, kLowestQuality);
    for (int slower = level_; slower < level; ++slower) tooSlowAt_[static_cast<std::size_t>(slower)] = clock_;
    level_ = level;
}

bool QualityGovernor::addFrame(float seconds) {
    clock_ += seconds;
    if (seconds <= 0 || seconds > kStall) return false;
    run_[static_cast<std::size_t>(inRun_++)] = seconds;
    if (inRun_ < kRun) return false;
    inRun_ = 0;
    const float median = medianOfRun();
    const int before = level_;
    if (median > budget_ * kFarTooSlow) moveTo(level_ + 2);
    else if (median > budget_ * kTooSlow) moveTo(level_ + 1);
    else if (median < budget_ * kRoomToSpare && level_ > kBestQuality) {
        const float leftAt = tooSlowAt_[static_cast<std::size_t>(level_ - 1)];
        if (leftAt < 0 || clock_ - leftAt > kRetryAfter) moveTo(level_ - 1);
    }
    return level_ != before;
}

} // namespace hr
