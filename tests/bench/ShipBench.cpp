// Cost of one ship's own work per physics step: flight model, autopilot and player racer.
//
// The ship flies a circular route on autopilot during a race (the autopilot steers, the flight
// model hovers and pushes), so every branch a racing ship takes runs. One "ship step" is what
// those components do for one physics step at 60 Hz: the flight model's and the autopilot's
// physics-step hooks (each with its road probe) plus one frame of the flight model, autopilot,
// player racer (with its two side probes), speedometer and distance tracker. The hooks are called
// directly, so the physics world's own step is excluded; the ray casts the ship asks for are not.
#include "bench/AllocationCounter.h"
#include "game/vehicles/ShipWorld.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/MeshCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using hr::test::Ship;
using hr::test::ShipWorld;

struct RacingShip {
    // Like a built track: the road is a triangle mesh.
    void meshRoad(float half) {
        hr::Node& road = world.scene.createRoot("Road");
        road.setTag(hr::Tags::road);
        road.setLayer(hr::PhysicsLayers::Road);
        road.addComponent<hr::MeshCollider>().setMesh(
            {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}}, {0, 2, 1, 0, 3, 2});
    }

    RacingShip() {
        meshRoad(600);
        world.wall({-40, 4, 150}, {1, 4, 40}); // within no probe's reach: the side rays search their full length
        std::vector<hr::Vec3> points;
        for (int i = 0; i < 24; ++i) {
            const float angle = 2 * hr::kPi * static_cast<float>(i) / 24;
            points.push_back({150 * std::sin(angle), 0, 150 * std::cos(angle)});
        }
        auto& circuit = world.scene.createRoot("Circuit").addComponent<hr::WaypointCircuit>();
        circuit.setPoints(points);
        hr::Node& wayPoint = world.scene.createRoot("WayPoint");
        world.gamePlayManager(true);
        ship = world.ship({.player = true, .aiShip = true}, {0, 4, 150}, hr::fromHeading(90));
        ship.rb->setDrag(2.3f);
        ship.raceShip->autoSpeed = true;
        ship.aiShip->inRace = true;
        ship.aiShip->wayPoint = wayPoint;
        ship.player->_wayPointProgressTracker->circuit = circuit;
        ship.player->_wayPointProgressTracker->target = wayPoint;
        ship.player->_distanceTracker->circuit = circuit;
        ship.player->ControllsState(true);
        ship.player->autopilotState = true;
        world.step(300); // up to speed and round the bend
        meter = ship.player->_speedoMeter.get();
        tracker = ship.player->_distanceTracker.get();
    }

    void shipStep() {
        ship.raceShip->onPhysicsStep();
        ship.player->onPhysicsStep();
        ship.aiShip->onPhysicsStep();
        tracker->onLatePhysicsStep();
        ship.raceShip->onFrame();
        ship.player->onFrame();
        ship.aiShip->onFrame();
        meter->onFrame();
    }

    ShipWorld world;
    Ship ship;
    hr::SpeedoMeter* meter = nullptr;
    hr::DistanceTracker* tracker = nullptr;
};

void BM_ShipStep(benchmark::State& state) {
    RacingShip racing;
    for (auto _ : state) racing.shipStep();
}
BENCHMARK(BM_ShipStep);

// Whole frames of the racing world, physics included: the ship's state keeps moving on between samples.
double measureShipStepMicroseconds(RacingShip& racing, int samples, int stepsPerSample) {
    double total = 0;
    for (int sample = 0; sample < samples; ++sample) {
        racing.world.step();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < stepsPerSample; ++i) racing.shipStep();
        const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
        total += elapsed.count();
    }
    return total / (samples * stepsPerSample);
}

double measureShipStepAllocations(RacingShip& racing, int steps) {
    std::uint64_t allocations = 0;
    for (int i = 0; i < steps; ++i) {
        racing.world.step();
        const auto before = hr::bench::allocationCount();
        racing.shipStep();
        allocations += hr::bench::allocationCount() - before;
    }
    return static_cast<double>(allocations) / steps;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    RacingShip racing;
    const double stepUs = measureShipStepMicroseconds(racing, 2000, 10);
    const double allocations = measureShipStepAllocations(racing, 2000);
    hr::bench::printFigure("ship_step_us", stepUs, "us");
    hr::bench::printFigure("ship_step_allocations", allocations, "allocations");
    return 0;
}
