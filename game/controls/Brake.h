#pragma once
#include "game/controls/HoldButton.h"

namespace hr {

/// Brake button: the ship reads whether it is held; its volume ramps like the right-turn button's.
class Brake : public HoldButton<Brake> {
public:
    void onFrame() override;
};

} // namespace hr
