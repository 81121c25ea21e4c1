#pragma once

namespace hr {

class Engine;

/// The rigid-body world, stepped once per engine physics step.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
    /// Applies requested body moves, steps the simulation and dispatches trigger and contact hooks.
    void step(float seconds);

private:
    Engine& engine_;
};

} // namespace hr
