#include "content/scenes/TutorialBuild.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/menus/Tutorial.h"

namespace hr {
namespace {

// Below the countdown, clear of the speed and the buttons along the bottom edge.
Node& addPrompt(Node& tutorial, const char* name, const char* text) {
    Image& back = addImage(tutorial, name, {{0.5f, 0.5f}, {960, 110}, {0, -170}}, kPanelBackColor);
    back.sprite = "Pill";
    back.raycastTarget = false; // a prompt never takes the finger meant for the controls
    addLabel(back.node(), "Text", {{0.5f, 0.5f}, {900, 110}}, text, 44, TextAlignment::MiddleCenter, neon::kCyan);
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
