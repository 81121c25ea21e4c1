#pragma once
#include "engine/core/Component.h"

#include <string_view>

namespace hr {

class Input;
class PausePanel;

/// Pauses the race at any moment, the cut-scene and the countdown included: the pause key (Escape
/// unless moved), P or the pad's Start opens the pause panel and closes it again as its resume button does, and the
/// race pauses itself when the window loses focus or is minimised. While the panel is open the game
/// is idle, so a window draws only now and then.
class RacePauser : public Component {
public:
    /// P pauses as well, as long as no action has been moved onto it.
    static constexpr std::string_view kSecondPauseKey = "P";

    /// The pause key, P or the pad's pause button went down this frame.
    static bool PauseKeyDown(const Input& input);
    /// Any key or pad button but those went down this frame.
    static bool OtherKeyDown(const Input& input);

    void onFrame() override;
    void onFocusChanged(bool focused) override;
    void onAppPaused(bool paused) override;
    void onDeactivated() override;

private:
    PausePanel* Panel() const;
    bool Paused() const;
    bool CanPause() const;
    void Pause();
    void Resume();
};

} // namespace hr
