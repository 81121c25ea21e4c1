#include "game/vehicles/SpeedoMeter.h"

#include "engine/core/DecimalText.h"
#include "game/vehicles/Player.h"

#include <cmath>
#include <string_view>

namespace hr {
namespace {

constexpr double kKmhPerMetrePerSecond = 3.6;

} // namespace

void SpeedoMeter::onFrame() {
    if (Player::Instance && !_player) {
        // The label waits for the next frame.
        _player = Player::Instance->_rb;
    } else if (_player) {
        const Vec3 velocity = _player->velocity();
        const double x = velocity.x, y = velocity.y, z = velocity.z;
        writeLabel(std::sqrt(x * x + y * y + z * z) * kKmhPerMetrePerSecond);
    }
    if (_player) Speed = length(_player->velocity()) * static_cast<float>(kKmhPerMetrePerSecond);
}

// Whole km/h, at least two digits, midpoints rounded away from zero; formatted in place so a
// running race allocates nothing.
void SpeedoMeter::writeLabel(double kmh) {
    if (!speedText) return;
    char label[32];
    char* end = writeWhole(label, std::llround(kmh), 2);
    for (const char c : std::string_view(" Km/h")) *end++ = c;
    speedText->setText(std::string_view(label, static_cast<std::size_t>(end - label)));
}

} // namespace hr
