#pragma once

namespace hr {

class Engine;

/// Routes pointers to the widgets of the loaded canvases.
class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    /// Hit-tests this frame's pointer events and delivers them; the engine calls it first in a frame.
    void routePointers();

private:
    Engine& engine_;
};

} // namespace hr
