#pragma once

namespace hr {

/// Which on-screen controls a race offers; the keyboard works with each of them.
enum class ControlScheme { TurnButtons = 0, TouchPad = 1, Keyboard = 2 };

/// The player's settings. At these defaults the game plays exactly as it does without them.
struct OptionValues {
    static constexpr int kMinRenderScale = 50;
    static constexpr int kMaxRenderScale = 100;

    /// Percent, 0 to 100.
    int musicVolume = 100;
    int effectsVolume = 100;
    /// Percent of the window's pixels the 3D scene is drawn at, for slow machines.
    int renderScale = kMaxRenderScale;
    bool fullscreen = false;
    ControlScheme controlScheme = ControlScheme::TurnButtons;
    /// The ship thrusts on its own; the driver only steers and brakes.
    bool autoAccelerate = false;
    bool showOnScreenControls = true;

    bool operator==(const OptionValues&) const = default;
};

} // namespace hr
