#pragma once
#include "game/controls/HoldButton.h"

namespace hr {

/// Left-turn button: held, its volume falls to -1; released, it rises back to 0.
class LeftTurn : public HoldButton<LeftTurn> {
public:
    void onFrame() override;
};

} // namespace hr
