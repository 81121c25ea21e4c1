#include "game/screens/SuccessPanel.h"

#include "engine/ui/Text.h"
#include "game/data/GameConstants.h"

#include <string>

namespace hr {

void SuccessPanel::onFirstFrame() {
    if (timeText) timeText->setText(GameConstants::timeElapsed);
    if (PositionText) PositionText->setText(std::to_string(GameConstants::wonPosition));
}

} // namespace hr
