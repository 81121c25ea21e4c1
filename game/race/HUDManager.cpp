/*
 * Keeps the player's race position and the wrong-way notice up to date while the race runs. The
 * ship-start event leads to ShowStart, which starts two sequences: one ranks the player's track
 * progress against the AI ships, the other compares the ship's heading with the track direction.
 * Both repeat after 0.1 seconds and end themselves once the race is not running, so they have to
 * be started again after that. aiShips must be filled before the position sequence starts, because
 * the size of the field is taken then.
 */
#include "game/race/HUDManager.h"

#include "engine/math/Vec3.h"
#include "engine/ui/Text.h"
#include "game/controls/ControllerManager.h"
#include "game/race/GamePlayManager.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/IShip.h"
#include "game/vehicles/Player.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace hr {
namespace {

constexpr double kCheckInterval = 0.1;
constexpr float kHideInfoDelay = 2;
constexpr float kWrongWayDegrees = 120;
constexpr const char* kWrongWayText = "WRONG WAY!";
constexpr std::array<std::string_view, 4> kSuffixes{"TH", "ST", "ND", "RD"};

bool RaceRunning() {
    const GamePlayManager* manager = GamePlayManager::Instance.get();
    return manager && manager->GamePlayBegun();
}

} // namespace

std::string_view HUDManager::OrdinalSuffix(int position) {
    return position >= 1 && position <= 3 ? kSuffixes[static_cast<std::size_t>(position)] : kSuffixes[0];
}

void HUDManager::onCreated() { instance = this; }

// The callback captures this, so it is registered with this component as its owner and
// onDeactivated takes it off again.
void HUDManager::onActivated() { ControllerManager::OnShipStart.add(*this, [this] { ShowStart(); }); }

void HUDManager::onDeactivated() { ControllerManager::OnShipStart.removeAllOf(*this); }

void HUDManager::onFirstFrame() { startSequence(TakePlayerBody()); }

// One frame on, the control scene has spawned the player's ship.
Sequence HUDManager::TakePlayerBody() {
    co_await waitFrame();
    if (!playerShip) co_return;
    if (const IShip* ship = playerShip->node().getComponent<IShip>()) playerBody = ship->ShipBody();
}

void HUDManager::Init(std::vector<Ref<DistanceTracker>> ships) { aiShips = std::move(ships); }

void HUDManager::StartChecks() {
    startSequence(PositionCheck());
    startSequence(WrongWayCheck());
}

void HUDManager::ShowStart() {
    callLater("HideInfo", kHideInfoDelay, [this] { HideInfo(); });
    // Without AI ships no ranking starts here, so maxPos is not set and RankNow does nothing
    // unless StartChecks has run.
    if (playerShip && !aiShips.empty()) startSequence(PositionCheck());
    if (playerShip) startSequence(WrongWayCheck());
}

void HUDManager::HideInfo() {
    if (infoText) infoText->setText(" ");
}

Sequence HUDManager::PositionCheck() {
    if (!GamePlayManager::Instance) co_return;
    maxPos = static_cast<int>(aiShips.size()) + 1;
    while (RaceRunning() && playerShip) {
        RankPlayer();
        ShowPosition();
        co_await waitSeconds(kCheckInterval);
    }
}

void HUDManager::RankNow() {
    if (RaceRunning() && playerShip && maxPos > 0) RankPlayer();
}

// An AI ship level with the player ranks ahead of him; one that is gone cannot be ahead.
void HUDManager::RankPlayer() {
    // Counts down from last place: three AI ships make maxPos 4, and with the player at 120 and
    // the ships at 100, 120 and 130 only the first is behind, which gives 3.
    racePosition = maxPos;
    playerDistance = playerShip->progressDistance;
    for (const Ref<DistanceTracker>& ship : aiShips) {
        if (!ship || ship->progressDistance < playerDistance) --racePosition;
    }
}

void HUDManager::ShowPosition() {
    if (racePosition == oldRacePos) return;
    oldRacePos = racePosition;
    const Player* player = Player::Instance.get();
    if (!player || !player->positionText) return;
    char text[16];
    const auto written = fmt::format_to_n(text, sizeof text, "{}{}", racePosition, OrdinalSuffix(racePosition));
    // format_to_n reports the length the whole text needs, which can exceed the buffer, so it is
    // capped.
    player->positionText->setText({text, std::min(written.size, sizeof text)});
}

Sequence HUDManager::WrongWayCheck() {
    if (!GamePlayManager::Instance) co_return;
    while (RaceRunning()) {
        ShowWrongWay(HeadingAgainstTrack());
        co_await waitSeconds(kCheckInterval);
    }
}

bool HUDManager::HeadingAgainstTrack() const {
    // No notice is given until TakePlayerBody has found the ship's body.
    if (!playerBody || !playerShip) return false;
    return angleBetween(playerBody->forward(), playerShip->tWay) > kWrongWayDegrees;
}

void HUDManager::ShowWrongWay(bool wrongWay) {
    // Acts on a change only, so other text on the notice line is not overwritten at every check.
    if (wrongWay == vwVisible) return;
    IsInWrongWay = wrongWay;
    vwVisible = wrongWay;
    if (infoText) infoText->setText(wrongWay ? kWrongWayText : "");
}

} // namespace hr
