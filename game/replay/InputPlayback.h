#pragma once
#include "game/replay/RecordedRace.h"

#include <cstddef>

namespace hr {

class Engine;

/// Plays a recorded race's input back into an engine, one recorded frame at a time.
class InputPlayback {
public:
    /// Puts the recorded screen size in place; `race` must outlive the playback.
    InputPlayback(Engine& engine, const RecordedRace& race);

    /// Feeds the next recorded frame's input to the engine and returns that frame's duration;
    /// once the recording has run out, feeds nothing and returns `afterTheEnd`.
    float playFrame(float afterTheEnd);
    bool finished() const { return next_ >= race_.frames.size(); }

private:
    void apply(const RecordedInput& input);

    Engine& engine_;
    const RecordedRace& race_;
    std::size_t next_ = 0;
};

} // namespace hr
