/*
 * Steps the race start through its countdown and counts start-line crossings per vehicle id.
 * Setting the animator's flag plays the animation, whose event keys call the steps; these switch
 * the lights, set the text, raise events and at the end start play in the manager. Trigger entries
 * take a separate path: a collider not yet in the handled list is sorted by tag, remembered until
 * it leaves, and counted if the finish line's lap count for that ship allows it. onCreated must
 * run before the countdown, since it binds the keys.
 */
#include "game/race/StartingPoint.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/race/EndingPoint.h"
#include "game/race/GamePlayManager.h"
#include "game/race/HUDManager.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <algorithm>

namespace hr {
namespace {

constexpr const char* kBegun = "Begun";
constexpr double kGoShownSeconds = 1;
// Room for every racer's colliders, so crossings mid-race allocate nothing.
constexpr std::size_t kColliderRoom = 32;

// One on/off value per lamp, so applying a pattern also turns off whatever the step before had
// lit.
struct LightPattern {
    bool red0, red1, orange0, orange1, green0, green1;
};

constexpr LightPattern kReadyLights{true, false, false, false, false, false};
constexpr LightPattern kTwoLights{false, true, true, false, false, false};
constexpr LightPattern kGoLights{false, false, false, false, true, false};

// A set whose lists do not each hold their two lights is left as it is.
bool HasAllLights(const SignalLights& lights) {
    return lights.red.size() >= 2 && lights.orange.size() >= 2 && lights.green.size() >= 2;
}

void Light(const Ref<Node>& light, bool on) {
    if (light) light->setActive(on);
}

// Indexes the lists unchecked: SwitchLights must first have found two entries in each.
void Apply(const SignalLights& lights, const LightPattern& pattern) {
    Light(lights.red[0], pattern.red0);
    Light(lights.red[1], pattern.red1);
    Light(lights.orange[0], pattern.orange0);
    Light(lights.orange[1], pattern.orange1);
    Light(lights.green[0], pattern.green0);
    Light(lights.green[1], pattern.green1);
}

void SwitchLights(const SignalLights& first, const SignalLights& second, const LightPattern& pattern) {
    // Both sets must be complete before either changes, so one incomplete set leaves both as they
    // were.
    if (!HasAllLights(first) || !HasAllLights(second)) return;
    Apply(first, pattern);
    Apply(second, pattern);
}

// Without a finish line this is 0 for each id, so the player's count stops at 1 while an
// opponent's keeps growing.
std::int32_t FinishLineLaps(std::int32_t id) {
    return EndingPoint::instance ? EndingPoint::instance->GetLapsOfVehicleId(id) : 0;
}

} // namespace

void StartingPoint::onCreated() {
    instance = this;
    _animator = node().getComponent<Animator>();
    if (!_startingPointCollider) _startingPointCollider = node().getComponentInChildren<BoxCollider>(true);
    if (!textContainer) textContainer = node().findChild("Text-Container");
    _colliders.reserve(kColliderRoom);
    BindCountDownKeys();
}

// The countdown animation's event keys carry the names of the steps they call.
void StartingPoint::BindCountDownKeys() {
    if (!_animator) return;
    const struct {
        const char* key;
        void (StartingPoint::*step)();
    } steps[] = {
        {"CountDownBegin", &StartingPoint::CountDownBegin}, {"CountDownReady", &StartingPoint::CountDownReady},
        {"CountDown_3", &StartingPoint::CountDown_3},       {"CountDown_2", &StartingPoint::CountDown_2},
        {"CountDown_1", &StartingPoint::CountDown_1},       {"CountDown_Go", &StartingPoint::CountDown_Go},
        {"CountDownEnded", &StartingPoint::CountDownEnded},
    };
    for (const auto& entry : steps) {
        // The callback holds a Ref rather than a bare this, and does nothing once the component is
        // gone; step is copied because the table dies when this function returns.
        _animator->bindEvent(entry.key, [self = Ref<StartingPoint>(this), step = entry.step] {
            if (StartingPoint* line = self.get()) (line->*step)();
        });
    }
}

void StartingPoint::StartCountDown() {
    if (_animator) _animator->setBool(kBegun, true);
}

// Clears the flag and nothing else: lights and text set by earlier steps stay as they are.
void StartingPoint::StopCountdown() {
    if (_animator) _animator->setBool(kBegun, false);
}

std::int32_t StartingPoint::GetLapsOfVehicleId(std::int32_t id) const {
    const auto found = _lapCheckForeachVehicle.find(id);
    return found == _lapCheckForeachVehicle.end() ? 0 : found->second;
}

// emplace leaves an existing entry alone, so adding an id twice keeps its count.
void StartingPoint::AddKey(std::int32_t id) { _lapCheckForeachVehicle.emplace(id, 0); }

void StartingPoint::CountDownBegin() { onCountDownBegin.invoke(); }

void StartingPoint::CountDownReady() {
    SwitchLights(signalLights1, signalLights2, kReadyLights);
    ShowCount("READY", on_Ready);
}

// No light change here or at 1, so the pattern of the step before stays lit.
void StartingPoint::CountDown_3() { ShowCount("3", on_3); }

void StartingPoint::CountDown_2() {
    SwitchLights(signalLights1, signalLights2, kTwoLights);
    ShowCount("2", on_2);
}

void StartingPoint::CountDown_1() { ShowCount("1", on_1); }

void StartingPoint::CountDown_Go() {
    SwitchLights(signalLights1, signalLights2, kGoLights);
    ShowCount("GO", on_Go);
}

void StartingPoint::CountDownEnded() {
    if (Player* player = Player::Instance.get(); player && player->RaceShip()) {
        const GamePlayManager* manager = GamePlayManager::Instance.get();
        player->RaceShip()->controlls = manager ? manager->GamePlayBegun() : true;
    }
    onCountDownEnded.invoke();
    if (GamePlayManager* manager = GamePlayManager::Instance.get()) manager->StartGamePlay();
    startSequence(go());
    Log::info("Count Down Ended");
}

// The text is set before the event, so listeners read the new value.
void StartingPoint::ShowCount(std::string_view text, Event<>& event) {
    currentCountValue = text;
    event.invoke();
}

Sequence StartingPoint::go() {
    // The wait starts when the countdown ends, not when GO appears, and the text is cleared
    // without an event.
    co_await waitSeconds(kGoShownSeconds);
    currentCountValue.clear();
}

void StartingPoint::onTriggerEntered(Collider& other) {
    if (!Handled(other) && other.node().compareTag(playerTag)) CountPlayer(other);
    // The list is searched again because CountPlayer may just have stored the collider; without
    // that, equal tags would count one entry twice.
    if (!Handled(other) && other.node().compareTag(opponentTag)) CountOpponent(other);
}

void StartingPoint::onTriggerExited(Collider& other) {
    // Leaving clears the mark, so the same collider's next entry is a new one.
    std::erase_if(_colliders, [&](const Ref<Collider>& inside) { return inside.get() == &other; });
}

bool StartingPoint::Handled(const Collider& other) {
    // A collider destroyed inside the volume never exits: forget it here.
    std::erase_if(_colliders, [](const Ref<Collider>& inside) { return !inside; });
    return std::any_of(_colliders.begin(), _colliders.end(),
                       [&](const Ref<Collider>& inside) { return inside.get() == &other; });
}

// The player's crossing counts only once the finish line has caught up with the last one.
void StartingPoint::CountPlayer(Collider& other) {
    _colliders.emplace_back(&other);
    if (HUDManager::instance) HUDManager::instance->StartChecks();
    const AiShip* ship = other.node().getComponentInParent<AiShip>(true);
    if (!ship) return;
    const std::int32_t id = ship->myInstanceId;
    // With 0 finished laps the first crossing makes the count 1; a second one is ignored, as 0 is
    // not 1, until the finish line reports 1, and then the count becomes 2.
    if (FinishLineLaps(id) == GetLapsOfVehicleId(id)) ++_lapCheckForeachVehicle[id];
}

// An AI ship's crossings also count while it has no finished lap.
void StartingPoint::CountOpponent(Collider& other) {
    _colliders.emplace_back(&other);
    const AiShip* ship = other.node().getComponentInParent<AiShip>(true);
    if (!ship) return;
    const std::int32_t id = ship->myInstanceId;
    const std::int32_t finished = FinishLineLaps(id);
    // With 0 finished laps, counts of 0, 1 and 2 each go up; from the first finished lap on the
    // two must match, as for the player.
    if (finished == 0 || finished == GetLapsOfVehicleId(id)) ++_lapCheckForeachVehicle[id];
}

} // namespace hr
