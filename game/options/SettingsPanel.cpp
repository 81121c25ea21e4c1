/*
 * Connects the settings screen's buttons to the shared GameOptions and writes the current values
 * back as text. Value buttons go through change, which edits, saves and refreshes at once, so
 * there is no separate confirm step. A key button instead starts a wait in _waitingAction, which
 * onFrame ends by passing the next key pressed to takeKey. Since refresh also sets whether the
 * focus leaves keys alone, it has to follow each change of _waitingAction; onDeactivated releases
 * the keys itself.
 */
#include "game/options/SettingsPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyboardAction.h"

#include <algorithm>
#include <string>

namespace hr {
namespace {

const char* schemeName(ControlScheme scheme) {
    switch (scheme) {
    case ControlScheme::TouchPad: return "TOUCH PAD";
    case ControlScheme::Keyboard: return "KEYBOARD";
    // Leaves the switch for the return below, which also names a value outside the enum.
    case ControlScheme::TurnButtons: break;
    }
    return "TURN BUTTONS";
}

// Steps 0, 1, 2 and back to 0; the 3 is the number of schemes and must grow with the enum.
ControlScheme nextScheme(ControlScheme scheme) { return static_cast<ControlScheme>((static_cast<int>(scheme) + 1) % 3); }

void show(const Ref<Text>& text, const std::string& value) {
    if (Text* label = text.get()) label->setText(value);
}

// Converts just a to z and leaves other characters as they are, independent of the locale.
std::string upper(std::string_view text) {
    std::string shown(text);
    std::ranges::transform(shown, shown.begin(), [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return shown;
}

} // namespace

void SettingsPanel::onFirstFrame() {
    // Volumes move in tens from 0 to 100, the render scale in tens from 50 to 100.
    bindStepper(musicVolume, &OptionValues::musicVolume, 10, 0, 100);
    bindStepper(effectsVolume, &OptionValues::effectsVolume, 10, 0, 100);
    bindStepper(renderScale, &OptionValues::renderScale, 10, OptionValues::kMinRenderScale, OptionValues::kMaxRenderScale);
    bindChoice(fullscreen, [](OptionValues& values) { values.fullscreen = !values.fullscreen; });
    bindChoice(controlScheme, [](OptionValues& values) { values.controlScheme = nextScheme(values.controlScheme); });
    bindChoice(autoAccelerate, [](OptionValues& values) { values.autoAccelerate = !values.autoAccelerate; });
    bindChoice(onScreenControls, [](OptionValues& values) { values.showOnScreenControls = !values.showOnScreenControls; });
    for (std::size_t action = 0; action < keys.size(); ++action) {
        // The action is captured by value, so each button keeps its own index after the loop has
        // moved on.
        if (Button* button = keys[action].button.get()) button->onClick->add(*this, [this, action] { pressKeyButton(action); });
    }
    if (resetButton) {
        resetButton->onClick->add(*this, [this] {
            // Ends a pending wait before refresh, which would otherwise keep showing the dots and
            // holding the keys.
            _waitingAction.reset();
            if (GameOptions::instance) GameOptions::instance->ResetToDefaults();
            refresh();
            say("EVERY SETTING IS BACK TO ITS DEFAULT");
        });
    }
    if (backButton) backButton->onClick->add(*this, [this] { node().setActive(false); });
    refresh();
}

// Each opening starts without a pending wait or an old notice, and rereads values that may have
// changed while the panel was hidden.
void SettingsPanel::onActivated() {
    _waitingAction.reset();
    say("");
    refresh();
}

void SettingsPanel::onDeactivated() {
    _waitingAction.reset();
    // Closing the panel in the middle of a wait would otherwise leave the keys captured for the
    // screens behind it.
    engine().ui().focus().setKeysCaptured(false);
}

void SettingsPanel::bindStepper(Stepper& stepper, int OptionValues::*value, int step, int low, int high) {
    // Both listeners hold their own copy of this local function. The clamp stops at the limits: a
    // volume of 95 goes up to 100, and a render scale of 55 goes down to 50.
    auto move = [this, value, low, high](int by) {
        change([value, low, high, by](OptionValues& values) { values.*value = std::clamp(values.*value + by, low, high); });
    };
    if (Button* down = stepper.down.get()) down->onClick->add(*this, [move, step] { move(-step); });
    if (Button* up = stepper.up.get()) up->onClick->add(*this, [move, step] { move(step); });
}

void SettingsPanel::bindChoice(Choice& choice, const std::function<void(OptionValues&)>& next) {
    // The capture copies the function behind the reference, since the caller's temporary is gone
    // by the time the button is pressed.
    if (Button* button = choice.button.get()) button->onClick->add(*this, [this, next] { change(next); });
}

void SettingsPanel::change(const std::function<void(OptionValues&)>& edit) {
    GameOptions* options = GameOptions::instance.get();
    if (!options) {
        Log::warn("SettingsPanel: no options object runs; the change is not kept");
        return;
    }
    // Changing another setting also gives up a wait for a key.
    _waitingAction.reset();
    edit(options->values);
    options->Save();
    say("");
    refresh();
}

void SettingsPanel::pressKeyButton(std::size_t action) {
    if (_waitingAction == action) { // a second press gives up waiting
        _waitingAction.reset();
        say("");
    } else {
        // Pressing a different row while one is waiting moves the wait to the new row.
        _waitingAction = action;
        _waitingSince = engine().time().frameCount();
        say("PRESS A KEY FOR " + std::string(kKeyboardActionLabels[action]));
    }
    refresh();
}

void SettingsPanel::onFrame() {
    // The key that pressed the button (a controller's or Return) is not the one asked for.
    if (!_waitingAction || engine().time().frameCount() == _waitingSince) return;
    const Input& input = engine().input();
    // If two keys go down in the same frame, the one listed first in kKeyNames is taken.
    for (std::string_view key : kKeyNames) {
        if (input.keyDown(key)) {
            takeKey(key);
            return;
        }
    }
}

void SettingsPanel::takeKey(std::string_view key) {
    // The action is copied out before the reset, which empties the optional.
    const std::size_t action = *_waitingAction;
    _waitingAction.reset();
    GameOptions* options = GameOptions::instance.get();
    if (!options) {
        Log::warn("SettingsPanel: no options object runs; the key is not kept");
        refresh();
        return;
    }
    const std::string shown = upper(key);
    // Just a successful rebind is saved. The other results tell the player why the key was
    // refused, and the wait is over either way, so another try needs a new press of the button.
    switch (options->keys.rebind(action, key)) {
    case RebindResult::Done:
        options->Save();
        say(std::string(kKeyboardActionLabels[action]) + " IS ON " + shown);
        break;
    case RebindResult::KeyTaken:
        // Names the action that holds the key: at the default bindings, choosing W for the brake
        // says "W IS ALREADY ACCELERATE".
        say(shown + " IS ALREADY " + std::string(kKeyboardActionLabels[options->keys.actionOn(key)]));
        break;
    case RebindResult::ReservedKey: say(shown + " IS KEPT FOR ENDING THE RACE"); break;
    case RebindResult::UnknownKey: say(shown + " CANNOT BE USED"); break;
    }
    refresh();
}

void SettingsPanel::refresh() {
    // While a key is awaited, Enter, Escape and the arrows are keys to take, not moves of the focus.
    engine().ui().focus().setKeysCaptured(_waitingAction.has_value());
    // The labels come from the live options rather than from a copy in the panel, so they show the
    // values after clamping, or the defaults when no options object runs.
    const OptionValues& values = GameOptions::Current();
    show(musicVolume.value, std::to_string(values.musicVolume) + "%");
    show(effectsVolume.value, std::to_string(values.effectsVolume) + "%");
    show(renderScale.value, std::to_string(values.renderScale) + "%");
    show(fullscreen.value, values.fullscreen ? "ON" : "OFF");
    show(controlScheme.value, schemeName(values.controlScheme));
    show(autoAccelerate.value, values.autoAccelerate ? "ON" : "OFF");
    show(onScreenControls.value, values.showOnScreenControls ? "SHOWN" : "HIDDEN");
    const KeyBindings& bindings = GameOptions::Keys();
    // Bounded by both sizes, so a panel with more rows than there are bindings, or fewer, stays in
    // range.
    for (std::size_t action = 0; action < keys.size() && action < bindings.size(); ++action) {
        show(keys[action].value, _waitingAction == action ? "..." : upper(bindings.keyOf(action)));
    }
}

void SettingsPanel::say(const std::string& notice) { show(noticeText, notice); }

} // namespace hr
