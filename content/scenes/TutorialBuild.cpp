#include "content/scenes/TutorialBuild.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/menus/Tutorial.h"

namespace hr {
namespace {

// Under the notice line at the top (which ends 248 units down), so it covers neither the notice,
// the countdown, the ship nor the controls.
Node& addPrompt(Node& tutorial, const char* name, const char* text) {
    Image& back = addImage(tutorial, name, {{0.5f, 1}, {960, 100}, {0, -264}, {0.5f, 1}}, kPanelBackColor);
    back.sprite = "Pill";
    back.raycastTarget = false; // a prompt never takes the finger meant for the controls
    addLabel(back.node(), "Text", {{0.5f, 0.5f}, {900, 100}}, text, 44, TextAlignment::MiddleCenter, neon::kCyan);
    back.node().setActive(false);
    return back.node();
}

} // namespace

void addTutorial(Node& canvas) {
    Node& node = addStretchedBox(canvas, "Tutorial");
    auto& tutorial = node.addComponent<Tutorial>();
    tutorial.raceTutorial = &addPrompt(node, "RaceTutorial", "Hold W or the screen to accelerate");
    tutorial.turnTutorial = &addPrompt(node, "TurnTutorial", "Steer with A and D or the arrows");
}

} // namespace hr
