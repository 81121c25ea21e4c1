/*
 * Assembles a raceable level from a level file and registers one template per usable file. Files
 * are read and checked at registration; the nodes are built later, each time a template is used,
 * with the seed and region in force at that moment. The track comes first, because it yields the
 * circuit that the opponents and the Level component point to. The opponents, the player's spawn
 * point and the cut-scene take their places from the same slot formula, so they stay in step when
 * the grid changes.
 */
#include "content/templates/LevelTemplate.h"

#include "content/templates/CutScene.h"
#include "content/templates/RaceLines.h"
#include "content/templates/RoadMarkings.h"
#include "content/templates/Surroundings.h"
#include "content/templates/TrackBuilder.h"
#include "content/templates/TrackObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/math/Random.h"
#include "engine/route/ProgressTracker.h"
#include "game/data/GameConstants.h"
#include "game/race/Level.h"
#include "game/track/SideWallCollider.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace hr {
namespace {

// The grid: three rows of two behind the start line; the player takes the last row's left slot.
constexpr float kFirstRowBehindStart = 10;
constexpr float kRowSpacing = 11;
constexpr float kSlotLateral = 4.5f;
constexpr float kGridHeight = 3;

struct GridSlot {
    float distance;
    float lateral;
};

GridSlot gridSlot(const LevelFile& level, int slot) {
    const int row = slot / 2;
    return {level.startDistance - kFirstRowBehindStart - kRowSpacing * static_cast<float>(row),
            slot % 2 == 0 ? kSlotLateral : -kSlotLateral};
}

// Each race draws its opponents' pace from the level's range with random numbers of its own, seeded
// from the run's seed and the level alone: a seed repeats its race whatever was played or drawn
// before it (menus, particles, other races). The front of the grid gets the slowest ships, so the
// field spreads out and can be caught.
std::vector<float> opponentThrusts(const LevelFile& level, std::uint64_t seed, int levelNumber) {
    // Adding the level number picks a separate random stream, so two levels run with one seed
    // still draw different fields.
    Random random(seed, Random::kDefaultStream + static_cast<std::uint64_t>(levelNumber));
    // A negative count would turn into a huge size in the cast, so it is raised to zero first.
    std::vector<float> thrusts(static_cast<std::size_t>(std::max(level.opponents, 0)));
    for (float& thrust : thrusts) thrust = random.range(level.opponentThrustMin, level.opponentThrustMax);
    // Ascending order matters: thrust i goes to slot i, and slot 0 is at the front.
    std::sort(thrusts.begin(), thrusts.end());
    return thrusts;
}

void addOpponents(Node& root, const LevelFile& level, int levelNumber, const TrackGeometry& track,
                  const std::vector<ShipFile>& ships, WaypointCircuit& circuit) {
    Node& container = root.addChild("EnemiesContainer");
    // The empty container is still added, but without ships the modulo below would divide by zero.
    if (ships.empty()) return;
    const std::vector<float> thrusts = opponentThrusts(level, root.engine().seed(), levelNumber);
    for (int i = 0; i < level.opponents; ++i) {
        // Starts at the second ship and wraps round: with three ships the opponents get indices 1,
        // 2, 0, 1, 2.
        const ShipFile& ship = ships[static_cast<std::size_t>(i + 1) % ships.size()];
        Node& node = container.addChild(fmt::format("Opponent{}", i + 1));
        // Must come before the lookups below, which use the trackers and the AiShip on this node
        // without a null check.
        buildShip(node, ship, ShipRole::Opponent);
        const GridSlot slot = gridSlot(level, i);
        placeOnTrack(node, track, slot.distance, kGridHeight, slot.lateral);
        node.getComponent<DistanceTracker>()->circuit = &circuit;
        node.getComponent<ProgressTracker>()->circuit = &circuit;
        auto* ai = node.getComponent<AiShip>();
        ai->normalThrust = thrusts[static_cast<std::size_t>(i)];
        ai->hoverHeight = ship.hoverHeight;
    }
}

Node& addSpawnPoint(Node& root, const LevelFile& level, const TrackGeometry& track) {
    Node& spawn = root.addChild("PlayerSpawnPoint");
    // The opponents fill slots 0 to opponents - 1, so the player gets the next one: slot 5 behind
    // five opponents.
    const GridSlot slot = gridSlot(level, level.opponents);
    placeOnTrack(spawn, track, slot.distance, kGridHeight, slot.lateral);
    return spawn;
}

} // namespace

void buildLevel(Node& root, const LevelFile& level, int levelNumber, const std::vector<ShipFile>& opponents) {
    const TrackGeometry track(level.track);
    const BuiltTrack built =
        buildTrack(root, track, TrackLook{}, [](Node& wall) { wall.addComponent<SideWallCollider>(); });
    addRoadMarkings(root, track, level.startDistance, level.finishDistance);
    // The level is the same in every region; its surroundings are the region's being raced.
    addSurroundings(root, track, GameConstants::SelectedRegionIndex);
    addFinishLine(root, track, level.finishDistance);
    addStartLine(root, track, level.startDistance);
    addCheckpoints(root, track, level.startDistance, level.finishDistance, level.checkpointSpacing);
    Node& spawn = addSpawnPoint(root, level, track);
    addOpponents(root, level, levelNumber, track, opponents, *built.circuit);
    addBoosters(root, track, level.boosters);
    Node& coins = addCoins(root, track, level.coins);
    addDrones(root, track, level.drones);
    addDecor(root, track, level.decor);
    const GridSlot playerSlot = gridSlot(level, level.opponents);
    // The flight looks at a point one row ahead of the player: with the player at 28 m, that is 39
    // m, the middle row of a six-ship grid.
    addCutScene(root, track, playerSlot.distance + kRowSpacing, playerSlot.distance, playerSlot.lateral);

    // Added last, when the circuit, spawn point and coin container it refers to have been built.
    auto& race = root.addComponent<Level>();
    race.waypointCircuit = built.circuit;
    race.playerSpawnPoint = &spawn;
    race.coinsContainer = &coins;
}

void addLevelTemplates(Templates& templates, const std::filesystem::path& folder, int count,
                       const std::vector<ShipFile>& opponents) {
    for (int n = 1; n <= count; ++n) {
        const std::filesystem::path file = folder / fmt::format("L{}.json", n);
        LevelFile level;
        std::string error;
        // A file can read well and still describe a track that does not close, so the geometry is
        // tried here too. In that case the error text is empty and the message names the track
        // instead.
        if (!readLevelFile(file, level, error) || !TrackGeometry(level.track).valid()) {
            Log::error("Level file {}: {}; level {} cannot be raced", file.string(),
                       error.empty() ? "its track is not a closed line" : error, n);
            // A bad file does not stop the others, and the numbers do not shift: without L2, the
            // third level is still L3.
            continue;
        }
        // The builder keeps its own copies of the level and the ships, because `level` ends with
        // this pass of the loop and the template is used later.
        templates.add(fmt::format("Levels/R1/L{}", n),
                      [level, n, opponents](Node& root) { buildLevel(root, level, n, opponents); });
    }
}

} // namespace hr
