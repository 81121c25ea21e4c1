#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/data/Tags.h"
#include "game/race/SignalLights.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Animator;
class BoxCollider;
class Collider;

/// The start line: runs the start countdown through its animation's event keys, and counts how
/// often each racer crosses it, so the finish line can tell a lap from a crossing out of turn.
class StartingPoint : public Component {
public:
    inline static Ref<StartingPoint> instance;

    /// Plays the countdown while its parameter "Begun" is true; its keys call the countdown steps.
    Ref<Animator> _animator;
    Ref<BoxCollider> _startingPointCollider;
    /// Colliders inside the volume that have been handled.
    std::vector<Ref<Collider>> _colliders;
    /// Vehicle id (AiShip::myInstanceId) → counted crossings.
    std::map<std::int32_t, std::int32_t> _lapCheckForeachVehicle;
    /// The countdown text the race screen shows.
    std::string currentCountValue;
    Ref<Node> textContainer;
    std::string playerTag = Tags::player;
    std::string opponentTag = Tags::opponent;
    SignalLights signalLights1;
    SignalLights signalLights2;
    Event<> onCountDownBegin;
    Event<> on_Ready;
    Event<> on_3;
    Event<> on_2;
    Event<> on_1;
    Event<> on_Go;
    Event<> onCountDownEnded;

    void StartCountDown();
    void StopCountdown();
    const std::string& GetCurrentCountValue() const { return currentCountValue; }
    /// Counted crossings of the vehicle; 0 for an id never seen.
    std::int32_t GetLapsOfVehicleId(std::int32_t id) const;
    void AddKey(std::int32_t id);

    // The countdown steps, called in this order by the countdown animation.
    void CountDownBegin();
    void CountDownReady();
    void CountDown_3();
    void CountDown_2();
    void CountDown_1();
    void CountDown_Go();
    void CountDownEnded();

    void onCreated() override;
    void onTriggerEntered(Collider& other) override;
    void onTriggerExited(Collider& other) override;

private:
    void BindCountDownKeys();
    void ShowCount(std::string_view text, Event<>& event);
    bool Handled(const Collider& other);
    void CountPlayer(Collider& other);
    void CountOpponent(Collider& other);
    Sequence go();
};

} // namespace hr
