#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;
class Node;

/// Brings the player's settings into a race's control screen: which on-screen controls show
/// (the control scheme, or none at all), and the bound camera key, which presses the screen's own
/// camera button. The pause key is the race pauser's.
class RaceControlsOptions : public Component {
public:
    Ref<Node> leftTurn;
    Ref<Node> rightTurn;
    Ref<Node> brake;
    Ref<Node> trackPad;
    Ref<Button> cameraButton;

    void onFirstFrame() override;
    void onFrame() override;

private:
    static void show(const Ref<Node>& control, bool shown);
};

} // namespace hr
