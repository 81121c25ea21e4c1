#pragma once
#include "engine/render/RenderQuality.h"

#include <array>

namespace hr {

/// Picks the render quality from how long frames really take: a machine that cannot keep up with
/// the frame budget steps down a level, one with plenty to spare steps back up. Decisions use the
/// median of a short run of frames, so a single stall (a load, a screenshot) moves nothing, and a
/// level that proved too slow is not tried again until a while has passed.
class QualityGovernor {
public:
    explicit QualityGovernor(float frameBudgetSeconds = 1.0f / 60.0f, int startLevel = kBestQuality);

    /// Counts one frame that took that many seconds (from the start of the last frame to this one's);
    /// true when the level changed.
    bool addFrame(float seconds);
    /// Index into kRenderQualities.
    int level() const { return level_; }

    /// Frames whose median decides a step.
    static constexpr int kRun = 20;
    /// Frames longer than this are stalls, not the cost of drawing, and are left out.
    static constexpr float kStall = 0.25f;
    /// Seconds after which a level that was too slow may be tried again.
    static constexpr float kRetryAfter = 20;

private:
    float medianOfRun();
    /// Steps to a level; the levels it leaves for a lower one are marked too slow.
    void moveTo(int level);

    float budget_;
    int level_;
    std::array<float, kRun> run_{};
    int inRun_ = 0;
    float clock_ = 0;
    /// Per level: when it was last left for being too slow (negative: never).
    std::array<float, kRenderQualities.size()> tooSlowAt_{};
};

} // namespace hr
