#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/data/Singleton.h"

#include <cstdint>

namespace hr {

class Camera;
class Level;
class Node;
class Player;
class RacerCamera;

/// The manager of the control scene: spawns and tunes the player's ship, wires it to the level,
/// the camera rig and the minimap, announces the ship's start and plays the turbo camera effects.
class ControllerManager : public Singleton<ControllerManager> {
public:
    /// The fixed physics step of the whole game; the flight model's per-step factors assume it.
    static constexpr float PhysicsStep = 0.016666668f;

private:
    Ref<Player> _player;
    bool _envTurboEffectIsActive = false;
    bool _vehiclleTurboEffectIsActive = false;
    bool _begin = false;
    bool _envCamEffectIsBusy = false;
    bool _VehicleCamEffectIsBusy = false;

public:
    bool testing = false; // set by the scene builder
    int testVehicleId = -1;
    Ref<Level> testLevel;
    bool blur = false;
    bool glow = false;
    bool autoRace = false;
    bool autoPilot = false;
    std::uint32_t roadLayer = 0;
    float startDelay = 1;
    float assistSpeedThreshold = 350;
    Ref<RacerCamera> racerCamera;
    Ref<Node> vehicleContainer;
    Ref<Camera> minimapCamera;
    Ref<Camera> VehicleCamera;
    Ref<Camera> EnvironmentCamera;
    /// Set by the ship's turbo; the next frame starts both turbo camera effects.
    bool ActivateTurboEffect = false;
    /// Raised once the spawned ship may start; holds a no-op handler so raising it never finds it empty.
    inline static Event<> OnShipStart = [] {
        Event<> event;
        event.add([] {});
        return event;
    }();
    Event<> onControllerLoad;

    std::uint32_t RoadLayer() const { return roadLayer; }

    /// Copies the selected ship's catalogue figures onto the ship's flight components.
    void InitializeVehicle(Node& vehicle);
    /// The race has begun (a listener of the gameplay manager's gameplay-begun event).
    void OnControllerLoad();

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;

private:
    /// Where one camera rests and how far a turbo widens it.
    struct TurboView {
        float rest;
        float widened;
        float widenWhileBelow;
        float narrowWhileAbove;
    };

    Sequence SpawnPlayerShip();
    /// Spawns, tunes and wires the ship; false (no ship) when its template is missing.
    bool SpawnAndWire(int shipNumber);
    void WireToLevel(Node& ship);
    Sequence FocusVehicleCamera();
    Sequence TurnOnTurboEffectForEnv();
    Sequence TurnOnTurboEffectForPlayerVehicle();
    Sequence TurboFieldOfView(Ref<Camera> camera, bool& busy, bool& active, TurboView view);
    float PlayerTurboTime() const;
};

} // namespace hr
