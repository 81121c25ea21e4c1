#include "content/scenes/TutorialBuild.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/options/BoundKeysText.h"
#include "game/menus/Tutorial.h"

namespace hr {
namespace {

// Under the notice line at the top (which ends 248 units down), so it covers neither the notice,
// the countdown, the ship nor the controls. The prompt names the keys the player has bound.
Node& addPrompt(Node& tutorial, const char* name, const char* pattern) {
    Image& back = addImage(tutorial, name, {{0.5f, 1}, {960, 100}, {0, -264}, {0.5f, 1}}, kPanelBackColor);
    back.sprite = "Pill";
    back.raycastTarget = false; // a prompt never takes the finger meant for the controls
    Text& label = addLabel(back.node(), "Text", {{0.5f, 0.5f}, {900, 100}}, pattern, 44, TextAlignment::MiddleCenter, neon::kCyan);
    auto& keys = label.node().addComponent<BoundKeysText>();
    keys.pattern = pattern;
    keys.Refresh(); // now, while the scene loads, rather than when the prompt shows mid-race
    back.node().setActive(false);
    return back.node();
}

} // namespace

void addTutorial(Node& canvas) {
    Node& node = addStretchedBox(canvas, "Tutorial");
    auto& tutorial = node.addComponent<Tutorial>();
    tutorial.raceTutorial = &addPrompt(node, "RaceTutorial", "Hold {Accelerate} or the screen to accelerate");
    tutorial.turnTutorial = &addPrompt(node, "TurnTutorial", "Steer with {SteerLeft} and {SteerRight} or the arrows");
}

} // namespace hr
