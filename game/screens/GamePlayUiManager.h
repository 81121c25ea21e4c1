#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class ObjectivePanel;
class PausePanel;
class Text;

/// The race-screen manager of a gameplay scene: shows the start line's countdown text and opens
/// the objective and pause panels.
class GamePlayUiManager : public Component {
public:
    inline static Ref<GamePlayUiManager> Instance;

    Ref<Text> countDownText;
    Ref<hr::ObjectivePanel> objectivePanel;
    Ref<hr::PausePanel> pausePanel;

    /// Shows the level's objective; the panel stops game time until it is closed.
    void ShowObjectivePanel();
    void ShowPausePanel();

    void onCreated() override;
    void onFrame() override;
};

} // namespace hr
