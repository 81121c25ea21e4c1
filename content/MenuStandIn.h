#pragma once
#include "engine/core/Ref.h"

#include <string>

namespace hr {

class Engine;
class Node;

/// Plays the first-start path the way a new player does, one press a frame: accepts the consent
/// question, starts a race, buys ship 1 (or confirms the ship already owned), and picks region 1,
/// level 1. The race itself is the race session's part.
class MenuStandIn {
public:
    explicit MenuStandIn(Engine& engine) : engine_(engine) {}

    /// Presses what the shown screen asks for; call it before each frame.
    void beforeFrame();

private:
    bool press(const char* path);
    /// True once the screen at the path has been shown for a few frames, so its buttons listen.
    bool settled(const char* path);
    void pressInGarage();
    void pressLevelOne();

    Engine& engine_;
    Ref<Node> screen_;      // the screen shown when it last changed
    int screenFrames_ = 0;  // frames it has been shown since
    bool gaveUp_ = false;
};

} // namespace hr
