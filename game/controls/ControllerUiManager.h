#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace hr {

class Button;
class Image;
class Nitrous;
class Slider;
class Text;
class Timer;

/// The control panel of a race: pause and camera buttons, the side-thrust slider, minimap, gauge and clock.
class ControllerUiManager : public Component {
public:
    inline static Ref<ControllerUiManager> instance;

    Ref<Image> miniMapImage;
    Ref<Nitrous> nitrous;
    Ref<hr::Timer> timer;
    Ref<Button> pauseButton;
    Ref<Button> cameraButton;
    /// Sets the player's side push speed every frame.
    Ref<Slider> sidethrust;
    Ref<Text> sliderValue;

    hr::Timer* Timer() const { return timer.get(); }

    /// Opens the race's pause panel, when the race screens are there.
    void OnClickPauseButton();
    /// Moves the chase camera to its next view; once the finish has handed the camera over, nothing.
    void OnClickCameraButton();

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void showSliderValue(float amount);

    // The value last written to sliderValue and its text, so an unchanged value is not formatted again.
    std::uint32_t shownAmountBits_ = 0;
    std::string shownText_;
};

} // namespace hr
