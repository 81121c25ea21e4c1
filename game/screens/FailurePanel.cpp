#include "game/screens/FailurePanel.h"

#include "engine/ui/Text.h"
#include "game/data/GameConstants.h"

#include <string>

namespace hr {

void FailurePanel::onFirstFrame() {
    if (timeText) timeText->setText(GameConstants::timeElapsed);
    if (positionText) positionText->setText(std::to_string(GameConstants::wonPosition));
}

} // namespace hr
