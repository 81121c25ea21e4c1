#include "game/track/Nitrous.h"

#include "engine/core/DecimalText.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <algorithm>
#include <cmath>

namespace hr {

void Nitrous::onFrame() {
    if (Player::Instance && (!_raceShip || !_aiShip)) findPlayerShip();
    if (!_raceShip) return;
    const RaceShip& ship = *_raceShip;
    showChildren(ship.turboIsActive);
    if (ship.turboIsActive) {
        countDown(ship.turboTime);
        return;
    }
    _turboTimeLeft = ship.turboTime;
    if (fillBarImage) fillBarImage->setFillAmount(1);
}

void Nitrous::findPlayerShip() {
    const Node& ship = Player::Instance->node();
    _raceShip = ship.getComponent<RaceShip>();
    _aiShip = ship.getComponent<AiShip>();
}

void Nitrous::showChildren(bool show) {
    for (const auto& child : node().children()) child->setActive(show);
}

void Nitrous::countDown(float turboTime) {
    // A turbo re-fired mid-run keeps counting from here, so the gauge can run dry first; it then rests
    // at empty instead of going negative.
    _turboTimeLeft = std::max(0.0f, _turboTimeLeft - engine().time().deltaTime());
    const float fraction = turboTime > 0 ? _turboTimeLeft / turboTime : 0;
    writePercentage(fraction);
    if (fillBarImage) fillBarImage->setFillAmount(fraction);
}

void Nitrous::writePercentage(float fraction) {
    if (!remainingNitrousPercentageText) return;
    // Whole percent, halves away from zero, at least two digits; formatted on the stack.
    char buffer[32];
    char* end = writeWhole(buffer, std::lround(fraction * 100), 2);
    *end++ = '%';
    remainingNitrousPercentageText->setText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

} // namespace hr
