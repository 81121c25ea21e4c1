#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerHandler.h"

namespace hr {

class RaceShip;
class RacerCamera;
class Slider;
class Text;

/// Touch pad: a finger resting on it accelerates the ship, dragging it sideways steers through the camera rig.
class TrackPad : public Component, public PointerHandler {
public:
    Ref<RacerCamera> racerCamera; // looked up before the first frame
    /// Reference point of the current drag, in screen pixels.
    Vec2 refMousePos;
    /// Pointer position in the previous frame of the drag.
    Vec2 refMousePosSudden;
    bool pointerDown = false;
    /// Pointer x minus reference x, in pixels.
    float dragValue = 0;
    /// Length of the drag vector, in pixels.
    float magnitude = 0;
    float sensitivity = 1.8f;
    /// Dead zone of the horizontal drag, in pixels.
    float threshold = 1;
    Ref<Slider> slider;
    Ref<Text> sliderValueText;

    /// The pad was pressed (true) or released (false).
    void OnPointerDownOrUp(bool val);

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    Vec2 PointerPosition() const;
    void Steer(RaceShip& ship);
    void ClearSteering(RaceShip& ship);

    int _pointerId = 0; // the finger that pressed the pad
    bool _wasDown = false; // the pad was pressed in the previous frame
};

} // namespace hr
