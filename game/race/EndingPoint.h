#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Tags.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hr {

class BoxCollider;
class Collider;

/// The finish line: counts each racer's completed laps against the start line's crossings,
/// keeps the player's laps text current and ends the race at the player's last lap.
class EndingPoint : public Component {
public:
    inline static Ref<EndingPoint> instance;

    Ref<BoxCollider> _endingPointCollider;
    /// Colliders inside the volume that have been handled.
    std::vector<Ref<Collider>> _colliders;
    /// Vehicle id (AiShip::myInstanceId) → completed laps.
    std::map<std::int32_t, std::int32_t> _lapCheckForeachVehicle;
    /// The player's vehicle id; −1 until the laps text has looked it up.
    std::int32_t _playerVehicleId = -1;
    std::string playerTag = Tags::player;
    std::string opponentTag = Tags::opponent;

    /// Completed laps of the vehicle; 0 for an id never seen.
    std::int32_t GetLapsOfVehicleId(std::int32_t id) const;
    void AddKey(std::int32_t id);
    /// Writes the player's laps text (current lap / laps) while the race runs.
    void UpdateLapsText();

    void onCreated() override;
    void onFirstFrame() override;
    void onTriggerEntered(Collider& other) override;
    void onTriggerExited(Collider& other) override;

private:
    bool Handled(const Collider& other);
    /// Counts a lap when the racer has crossed the start line since its last counted lap; returns
    /// the racer's laps, or −1 for a collider that belongs to no ship.
    std::int32_t CountLap(const Collider& other);
    void LogTag(const std::string& tag) const;
};

} // namespace hr
