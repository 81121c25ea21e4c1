#pragma once
#include "game/controls/HoldButton.h"

namespace hr {

/// Right-turn button: held, its volume rises to 1; released, it falls back to 0.
class RightTurn : public HoldButton<RightTurn> {
public:
    void onFrame() override;
};

} // namespace hr
