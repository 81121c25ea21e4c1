#pragma once
#include "game/replay/RecordedRace.h"

namespace hr {

class Engine;

/// Writes down, frame by frame, what reaches the game from outside: the frame's duration, the
/// keys, pointers and game controllers that changed, focus and pause notifications and the screen's size. Played
/// back in that order with the same seed and settings, these make the same race again.
class InputRecorder {
public:
    /// Starts a recording of `race` (whose race fields the caller has filled): takes the saved
    /// settings and the screen size as they are now.
    InputRecorder(Engine& engine, RecordedRace& race);

    /// Takes this frame's input; call it once the input is complete, right before the frame runs.
    void captureFrame(float seconds);

private:
    void add(const RecordedInput& input);

    Engine& engine_;
    RecordedRace& race_;
    int screenWidth_;
    int screenHeight_;
};

} // namespace hr
