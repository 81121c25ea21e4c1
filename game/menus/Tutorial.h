#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Node;
class Player;

/// The in-race tutorial: prompts a new player to accelerate, then to turn, and is then gone for good.
class Tutorial : public Component {
public:
    Ref<Player> player; // found 1 s into the race
    Ref<Node> raceTutorial; // the accelerate prompt
    Ref<Node> turnTutorial; // the turn prompt
    bool raceTutorialCompleted = false;

    void onFirstFrame() override;
    void onFrame() override;

private:
    Sequence FindPlayer();
};

} // namespace hr
