/*
 * Counts laps at the finish line's trigger volume and ends the race once the player has enough of
 * them. An entering collider passes Handled, is matched by tag and goes to CountLap, which
 * compares the ship's crossings recorded by StartingPoint with the laps counted here. For the
 * player, the returned count decides whether GamePlayManager::RaceEnded is called. Separately, a
 * repeating call writes the lap text from the same map.
 */
#include "game/race/EndingPoint.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/race/GamePlayManager.h"
#include "game/race/StartingPoint.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"

#include <fmt/format.h>

#include <algorithm>

namespace hr {
namespace {

constexpr float kLapsTextInterval = 0.25f;
// Room for every racer's colliders, so crossings mid-race allocate nothing.
constexpr std::size_t kColliderRoom = 32;

std::int32_t StartLineCrossings(std::int32_t id) {
    return StartingPoint::instance ? StartingPoint::instance->GetLapsOfVehicleId(id) : 0;
}

} // namespace

void EndingPoint::onCreated() {
    instance = this;
    _endingPointCollider = node().getComponentInChildren<BoxCollider>(true);
    _colliders.reserve(kColliderRoom);
}

void EndingPoint::onFirstFrame() {
    callRepeating("UpdateLapsText", 0, kLapsTextInterval, [this] { UpdateLapsText(); });
}

std::int32_t EndingPoint::GetLapsOfVehicleId(std::int32_t id) const {
    const auto found = _lapCheckForeachVehicle.find(id);
    return found == _lapCheckForeachVehicle.end() ? 0 : found->second;
}

// emplace leaves an existing count as it is, so adding an id twice does not reset its laps.
void EndingPoint::AddKey(std::int32_t id) { _lapCheckForeachVehicle.emplace(id, 0); }

void EndingPoint::UpdateLapsText() {
    const Player* player = Player::Instance.get();
    if (!player) return;
    // The call that finds the player's ship stores its id and returns, so the text starts one call
    // later.
    if (_playerVehicleId == -1) {
        if (player->_aiShip) _playerVehicleId = player->_aiShip->myInstanceId;
        return;
    }
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    if (!manager || !manager->GamePlayBegun() || !player->LapsText) return;
    char text[32];
    // Shows the lap being driven: 0 completed of 3 gives "1/3". RaceEnded clears GamePlayBegun, so
    // the text does not move on to "4/3" after the finish.
    const auto written =
        fmt::format_to_n(text, sizeof text, "{}/{}", GetLapsOfVehicleId(_playerVehicleId) + 1, manager->Laps());
    player->LapsText->setText({text, std::min(written.size, sizeof text)});
}

void EndingPoint::onTriggerEntered(Collider& other) {
    if (Handled(other)) return;
    if (other.node().compareTag(playerTag)) {
        _colliders.emplace_back(&other);
        LogTag(playerTag);
        const std::int32_t laps = CountLap(other);
        GamePlayManager* manager = GamePlayManager::Instance.get();
        if (manager && laps >= manager->Laps()) manager->RaceEnded();
    } else if (other.node().compareTag(opponentTag)) {
        _colliders.emplace_back(&other);
        LogTag(opponentTag);
        CountLap(other);
    }
}

void EndingPoint::onTriggerExited(Collider& other) {
    std::erase_if(_colliders, [&](const Ref<Collider>& inside) { return inside.get() == &other; });
}

bool EndingPoint::Handled(const Collider& other) {
    // A collider destroyed inside the volume never exits: forget it here.
    std::erase_if(_colliders, [](const Ref<Collider>& inside) { return !inside; });
    return std::any_of(_colliders.begin(), _colliders.end(),
                       [&](const Ref<Collider>& inside) { return inside.get() == &other; });
}

std::int32_t EndingPoint::CountLap(const Collider& other) {
    const AiShip* ship = other.node().getComponentInParent<AiShip>(true);
    if (!ship) return -1;
    const std::int32_t id = ship->myInstanceId;
    // A lap needs exactly one start-line crossing not yet matched by a lap. With 1 crossing and 0
    // laps the difference is 1 and the lap counts; a second collider of the same ship then finds 1
    // - 1 = 0 and adds nothing.
    if (StartLineCrossings(id) - GetLapsOfVehicleId(id) == 1) ++_lapCheckForeachVehicle[id];
    return GetLapsOfVehicleId(id);
}

// Written through a fixed buffer: crossings happen mid-race.
void EndingPoint::LogTag(const std::string& tag) const {
    char line[96];
    const auto written = fmt::format_to_n(line, sizeof line, "{} Tag detected", tag);
    Log::info(std::string_view(line, std::min(written.size, sizeof line)));
}

} // namespace hr
