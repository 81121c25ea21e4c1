/*
 * Fills a small panel with two amounts and closes it on OK. Refs left unset are looked up by child
 * name, either on creation or on the first InitValues, whichever comes first.
 */
#include "game/screens/RewardPanel.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenFlow.h"

#include <string>

namespace hr {

void RewardPanel::FindDefaults() {
    auto textOf = [this](const char* name) -> Text* {
        const Node* child = node().findChild(name);
        return child ? child->getComponent<Text>() : nullptr;
    };
    if (!coinAwardedText) coinAwardedText = textOf("coin-award-value-Text");
    if (!goldAwardedText) goldAwardedText = textOf("total-gold-value-Text");
    // The search is skipped when a button is already assigned, so a second call keeps it.
    if (const Node* ok = okButton ? nullptr : node().find("Options/OK-Button")) okButton = ok->getComponent<Button>();
}

void RewardPanel::onCreated() { FindDefaults(); }

void RewardPanel::onFirstFrame() {
    if (okButton) okButton->onClick->add(*this, [this] { node().setActive(false); });
}

// Gold comes first and cash second: InitValues(50, 500, false) writes "50" to coinAwardedText and
// "500" to goldAwardedText. With startGamePlay the race start is added beside the closing listener
// and does not replace it.
void RewardPanel::InitValues(int goldToAward, int cashToAward, bool startGamePlay) {
    FindDefaults(); // may come before the panel has ever been active
    if (coinAwardedText) coinAwardedText->setText(std::to_string(goldToAward));
    if (goldAwardedText) goldAwardedText->setText(std::to_string(cashToAward));
    if (startGamePlay && okButton) okButton->onClick->add(*this, [this] { StartGamePlay(); });
}

void RewardPanel::StartGamePlay() { ScreenFlow::StartNextRace(engine()); }

} // namespace hr
