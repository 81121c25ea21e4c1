#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/options/OptionValues.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace hr {

class Button;
class Text;

/// The settings screen: volumes, render scale, window mode, control scheme, automatic thrust,
/// on-screen controls and the keyboard's keys. Every change is stored at once. A key button waits
/// for the next key pressed; a key another action is on, or one the game keeps, is refused with
/// a notice and nothing changes.
class SettingsPanel : public Component {
public:
    /// A value with a lower and a higher button.
    struct Stepper {
        Ref<Button> down;
        Ref<Button> up;
        Ref<Text> value;
    };
    /// A button that shows its value and moves it on when pressed.
    struct Choice {
        Ref<Button> button;
        Ref<Text> value;
    };

    Stepper musicVolume;
    Stepper effectsVolume;
    Stepper renderScale;
    Choice fullscreen;
    Choice controlScheme;
    Choice autoAccelerate;
    Choice onScreenControls;
    /// One per keyboard action, in the actions' order.
    std::vector<Choice> keys;
    Ref<Button> resetButton;
    Ref<Button> backButton;
    Ref<Text> noticeText;

    /// The action whose key button waits for a key, if one does.
    std::optional<std::size_t> WaitingForKey() const { return _waitingAction; }

    void onActivated() override;
    void onDeactivated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    void bindStepper(Stepper& stepper, int OptionValues::*value, int step, int low, int high);
    void bindChoice(Choice& choice, const std::function<void(OptionValues&)>& next);
    void change(const std::function<void(OptionValues&)>& edit);
    void pressKeyButton(std::size_t action);
    void takeKey(std::string_view key);
    void refresh();
    void say(const std::string& notice);

    std::optional<std::size_t> _waitingAction;
    std::int64_t _waitingSince = -1;
};

} // namespace hr
