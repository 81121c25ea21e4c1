/*
 * Runs a modal text panel whose visibility drives the game clock: opening it sets the time scale
 * to 0 and closing it sets it back to 1. Text and button refs left unset are looked up on
 * creation, and the OK click merely deactivates the node, which is what lets time run again.
 */
#include "game/screens/ObjectivePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hr {

void ObjectivePanel::onCreated() {
    Node& panel = node();
    // Both levels are checked because child(0) is taken twice below; a panel without them keeps
    // the refs it was given.
    if (panel.childCount() == 0 || panel.child(0).childCount() == 0) return;
    const Node& content = panel.child(0).child(0);
    const Node* label = content.findDescendant("ObjectiveText-Text");
    const Node* button = content.findDescendant("Ok-Button");
    if (!objectiveText && label) objectiveText = label->getComponent<Text>();
    if (!okButton && button) okButton = button->getComponent<Button>();
}

void ObjectivePanel::Init(std::string_view objectiveStatement) {
    if (objectiveText) objectiveText->setText(objectiveStatement);
}

// Game time stands still while the objective is read, so the countdown waits for the player.
void ObjectivePanel::onActivated() { engine().time().setTimeScale(0); }

void ObjectivePanel::onDeactivated() { engine().time().setTimeScale(1); }

void ObjectivePanel::onFirstFrame() {
    if (okButton) okButton->onClick->add(*this, [this] { OnClickOk(); });
}

void ObjectivePanel::OnClickOk() { node().setActive(false); }

} // namespace hr
