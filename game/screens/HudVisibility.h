#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Canvas;

/// Shows the race HUD only once the level's opening fly-by has ended, and the touch buttons only
/// while the player plays by touch: a key press hides them, a touch brings them back. Canvases are
/// switched off rather than their nodes, so clocks, gauges and button ramps keep running; hidden
/// touch buttons are only not drawn, so the touch that brings them back also presses one.
class HudVisibility : public Component {
public:
    /// Clock, laps, position, speed, map, gauges and the pause and camera buttons.
    Ref<Canvas> hud;
    /// Steer and brake buttons.
    Ref<Canvas> touchButtons;

    bool Revealed() const { return _revealed; }
    bool TouchButtonsWanted() const { return _touchButtonsWanted; }

    void onFirstFrame() override;
    void onFrame() override;

private:
    void Reveal();
    void Apply();

    bool _revealed = false;
    bool _touchButtonsWanted = true;
};

} // namespace hr
