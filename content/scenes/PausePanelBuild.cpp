#include "content/scenes/PausePanelBuild.h"

#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/PausePanel.h"

namespace hr {

PausePanel& addPausePanel(Node& canvas) {
    Image& backdrop = addImage(canvas, "PausePanel", {{0.5f, 0.5f}, {1920, 1080}}, {0, 0, 0, 0.55f});
    Node& panel = backdrop.node();
    addLabel(panel, "Title", {{0.5f, 0.5f}, {800, 120}, {0, 220}}, "PAUSED", 80, TextAlignment::MiddleCenter,
             kPanelAccentColor);
    auto& pause = panel.addComponent<PausePanel>();
    pause.ResumeBtn = &addButton(panel, "ResumeBtn", {{0.5f, 0.5f}, {420, 110}, {0, 60}}, "RESUME", kPanelButtonColor);
    pause.RestartBtn = &addButton(panel, "RestartBtn", {{0.5f, 0.5f}, {420, 110}, {0, -70}}, "RESTART", kPanelButtonColor);
    pause.HomeBtn = &addButton(panel, "HomeBtn", {{0.5f, 0.5f}, {420, 110}, {0, -200}}, "HOME", kPanelButtonColor);
    panel.setActive(false);
    return pause;
}

} // namespace hr
