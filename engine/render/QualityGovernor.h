#pragma once
#include "engine/render/RenderQuality.h"

#include <array>

namespace hr {

/// Picks the render quality from how long frames really take: a machine that cannot keep up with
/// the frame budget steps down a level, one with plenty to spare steps back up. Decisions use the
/// median of a short run of frames, so a single stall (a load, a screenshot) moves nothing, and a
/// level that proved too slow is not tried again until a while has passed. A machine whose every
/// frame is a stall is judged too: a stall right after a slow frame is the machine's pace. So are
/// stalls that come back among quick frames, as in a browser, whose GPU works behind the page: its
/// frames return at once until the GPU falls behind and one waits for it.
class QualityGovernor {
public:
    explicit QualityGovernor(float frameBudgetSeconds = 1.0f / 60.0f, int startLevel = kBestQuality);

    /// Counts one frame that took that many seconds (from the start of the last frame to this one's),
    /// of which it waited `waited` for its turn (frames paced to the budget): the wait is time to
    /// spare, not the cost of drawing, or a paced machine could never step back up. True when the
    /// level changed.
    bool addFrame(float seconds, float waited = 0);
    /// A scene was built: the frames until it has settled build and upload what it shows, which is
    /// not what drawing it costs, so they and the run they would join are not judged.
    void sceneBuilt();
    /// Index into kRenderQualities.
    int level() const { return level_; }

    /// Frames whose median decides a step.
    static constexpr int kRun = 20;
    /// Frames longer than this are stalls, not the cost of drawing, and are left out unless the
    /// frame before was slow too.
    static constexpr float kStall = 0.25f;
    /// Slow frames are judged sooner: a run is judged once it holds this many frames and spans
    /// kRunSeconds, so a machine at a few frames a second is not left at a level for half a minute.
    static constexpr int kShortRun = 5;
    static constexpr float kRunSeconds = 1;
    /// Seconds after which a level that was too slow may be tried again.
    static constexpr float kRetryAfter = 20;
    /// A stall that begins within this many seconds of the last one's end is the machine's pace.
    static constexpr float kStallsRecurWithin = 5;
    /// Frames after a scene is built that are not judged.
    static constexpr int kSettleFrames = 30;

private:
    bool runIsComplete() const;
    float medianOfRun();
    /// The level a run whose typical frame takes that long asks for.
    int levelFor(float typical) const;
    /// Whether a frame that long goes into the run; notes where stalls begin and end.
    bool admit(float seconds);
    /// Steps to a level; the levels it leaves for a lower one are marked too slow.
    void moveTo(int level);

    float budget_;
    int level_;
    std::array<float, kRun> run_{};
    int inRun_ = 0;
    float runSeconds_ = 0;
    float previousFrame_ = 0;
    float clock_ = 0;
    /// The run holds stalls that came back: its mean, stalls and all, is judged beside its median.
    bool runHasRecurringStall_ = false;
    /// When the last stall ended (negative: none yet).
    float lastStallEnd_ = -1;
    /// Frames still to pass unjudged after a scene was built.
    int settling_ = 0;
    /// Per level: when it was last left for being too slow (negative: never).
    std::array<float, kRenderQualities.size()> tooSlowAt_{};
};

} // namespace hr
