#include "game/controls/TrackPad.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/vehicles/RaceShip.h"
#include "game/vehicles/RacerCamera.h"

#include <cmath>

namespace hr {

void TrackPad::OnPointerDownOrUp(bool val) {
    pointerDown = val;
    refMousePos = val ? PointerPosition() : Vec2::zero();
}

void TrackPad::onPointerDown(const PointerEvent& event) {
    _pointerId = event.pointerId;
    OnPointerDownOrUp(true);
}

void TrackPad::onPointerUp(const PointerEvent& event) {
    if (event.pointerId == _pointerId) OnPointerDownOrUp(false);
}

void TrackPad::onFirstFrame() { racerCamera = node().scene()->findComponent<RacerCamera>(); }

void TrackPad::onFrame() {
    if (!racerCamera || !racerCamera->raceShip) return; // nothing to steer until the rig has found the ship
    RaceShip& ship = *racerCamera->raceShip;
    // An untouched pad leaves the ship's commands to the keyboard and the buttons.
    if (!pointerDown && !_wasDown) return;
    _wasDown = pointerDown;
    // Lifting the finger brakes a ship with manual thrust.
    ship.accelerating = pointerDown;
    ship.v = pointerDown ? 1.0f : -1.0f;
    if (!pointerDown) {
        dragValue = 0;
        magnitude = 0;
        ClearSteering(ship);
        return;
    }
    Steer(ship);
}

void TrackPad::Steer(RaceShip& ship) {
    const Vec2 pointer = PointerPosition();
    // Re-anchor where the finger turned back, so the steering reverses at once.
    const float back = refMousePosSudden.x - pointer.x;
    const bool reverses = (dragValue < -threshold && back < 0) || (dragValue > threshold && back > 0);
    if (reverses && std::fabs(back) > 1) refMousePos = refMousePosSudden;

    dragValue = pointer.x - refMousePos.x;
    magnitude = length(refMousePos - pointer);
    if (dragValue < -threshold || dragValue > threshold) {
        const float halfScreen = static_cast<float>(engine().platform().screenWidth()) * 0.5f;
        racerCamera->TurnInput(dragValue / halfScreen * sensitivity);
    } else {
        ClearSteering(ship);
    }
    refMousePosSudden = pointer;
}

void TrackPad::ClearSteering(RaceShip& ship) {
    racerCamera->leftRight = 0;
    ship.turning = false;
    ship.h = 0;
}

Vec2 TrackPad::PointerPosition() const {
    const Input& input = engine().input();
    const Pointer* finger = input.pointer(_pointerId);
    return finger ? finger->position : input.mousePosition();
}

} // namespace hr
