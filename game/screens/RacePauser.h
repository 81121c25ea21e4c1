#pragma once
#include "engine/core/Component.h"

#include <array>
#include <string_view>

namespace hr {

class PausePanel;

/// Pauses the race at any moment, the cut-scene and the countdown included: Escape or P opens the
/// pause panel and closes it again as its resume button does, and the race pauses itself when the
/// window loses focus or is minimised. While the panel is open the game is idle, so a window
/// draws only now and then.
class RacePauser : public Component {
public:
    static constexpr std::array<std::string_view, 2> kPauseKeys{"Escape", "P"};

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
