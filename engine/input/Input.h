#pragma once

namespace hr {

/// Keyboard, axis and pointer state of the current frame (filled by a backend or a script).
class Input {
public:
    /// Clears this frame's down and up edges; the engine calls it at the end of every frame.
    void endFrame();
};

} // namespace hr
