#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/SpriteLook.h"

namespace hr {

class Image;

/// The ship screen's three figures, each as two bars: bar 1 tends to the lower of the ship in use
/// and the ship on display, bar 2 to the higher, in the high look when the displayed ship is better.
class SpecificationPanel : public Component {
public:
    float _currentTopSpeed = 0;
    float _currentAcceleration = 0;
    float _currentHandling = 0;
    float _nextTopSpeed = 0;
    float _nextAcceleration = 0;
    float _nextHandling = 0;
    float barsLerpSpeed = 0.1f; // share of the remaining distance a bar moves per frame
    Ref<Image> topSpeedBar1;
    Ref<Image> topSpeedBar2;
    Ref<Image> accelerationBar1;
    Ref<Image> accelerationBar2;
    Ref<Image> handlingBar1;
    Ref<Image> handlingBar2;
    SpriteLook defaultSprite; // never applied
    SpriteLook lowValueSprite;
    SpriteLook highValueSprite;

    /// Array positions (ship number − 1) of the ship in use and of the ship on display.
    void ShowSpecsOfVehicle(int selectedItemId, int currentItemId);

    void onFrame() override;

private:
    void moveBars(float current, float next, Image* bar1, Image* bar2) const;
};

} // namespace hr
