/*
 * Fills a level with boosters, coins, drones and towers as node trees placed along the track. Each
 * public function adds one named parent to the level, even for an empty list, and calls a helper
 * per object; the helper makes a child node, sets it on the track with placeOnTrack, then adds its
 * meshes and components. Meshes are built on first use and shared by later objects of the same
 * kind, while each object gets its own material.
 */
#include "content/templates/TrackObjects.h"

#include "content/templates/EffectTemplates.h"
#include "content/templates/TrackBuilder.h"
#include "engine/core/Node.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Tags.h"
#include "game/track/BoosterGroup.h"
#include "game/track/BoosterManager.h"
#include "game/track/Coin.h"
#include "game/track/Drone.h"
#include "game/track/Rotation2.h"
#include "game/track/TurboPad.h"

#include <fmt/format.h>

#include <memory>

namespace hr {
namespace {

constexpr Vec3 kPadSize{6, 0.15f, 9};
constexpr float kShipHeight = 3; // about every ship's hover height
constexpr Color kPadGlow{0.1f, 1.0f, 0.55f, 1};
constexpr Color kCoinGold{1.0f, 0.78f, 0.15f, 1};

// Const because many renderers hold the same mesh, so a change for one would show in the others.
std::shared_ptr<const Mesh> shared(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

Material glowing(Color color, float intensity) { return Material{color, color, intensity, false}; }

// One turbo pad: a glowing plate with a trigger volume tall enough to catch hovering ships.
void addPad(Node& pads, int index, Vec3 localPosition) {
    Node& pad = pads.addChild(fmt::format("TurboPad{}", index));
    pad.setTag(Tags::boosters);
    pad.setLayer(PhysicsLayers::Trigger);
    pad.setLocalPosition(localPosition);
    auto& volume = pad.addComponent<BoxCollider>();
    // The volume is 6 high and centred at 3, so it reaches from the pad's origin up to twice
    // kShipHeight.
    volume.setSize({kPadSize.x, 6, kPadSize.z});
    volume.setCenter({0, 3, 0});
    pad.addComponent<TurboPad>();
    // A function-local static is built by the first call only and then lives until the program
    // ends.
    static const auto plate = shared(boxMesh(kPadSize));
    pad.addComponent<MeshRenderer>(plate, glowing(kPadGlow, 2.2f));
}

// Only the group node is placed on the track, at its first pad. The other pads follow in a
// straight line along the group's local z, so they do not bend with the road.
void addBoosterGroup(Node& boosters, int index, const TrackGeometry& track, const BoosterPlacement& placement) {
    Node& group = boosters.addChild(fmt::format("BoosterGroup{}", index));
    group.setLayer(PhysicsLayers::Trigger);
    placeOnTrack(group, track, placement.distance, 0.1f, placement.lateral);
    // Measures from the near edge of the first pad to the far edge of the last: 3 pads at a
    // spacing of 20 give 2 * 20 + 9 = 49. The max keeps a group without pads from getting a
    // negative term.
    const float length = placement.spacing * static_cast<float>(std::max(placement.pads - 1, 0)) + kPadSize.z;
    auto& area = group.addComponent<BoxCollider>(); // the group hears the player's ship leave it
    area.setSize({kPadSize.x + 2, 8, length + 4});
    // The origin is the middle of the first pad, not the start of the row, hence the half pad
    // taken off. For that row of 49 the centre is 24.5 - 4.5 = 20, right on the middle pad, and
    // the box reaches 2 m past the row at each end.
    area.setCenter({0, 4, length / 2 - kPadSize.z / 2});
    area.setTrigger(true);
    Node& pads = group.addChild("Pads");
    for (int i = 0; i < placement.pads; ++i) addPad(pads, i, {0, 0, placement.spacing * static_cast<float>(i)});
    group.addComponent<BoosterGroup>().boosterGroup = &pads;
}

void addCoin(Node& coins, int index, const TrackGeometry& track, float distance, float lateral) {
    Node& coin = coins.addChild(fmt::format("Coin{}", index));
    placeOnTrack(coin, track, distance, kShipHeight, lateral);
    coin.addComponent<Coin>()._effect = kCoinPickupTemplate;
    Node& face = coin.addChild("Face");
    // The turn is on the child, so the coin node that carries Coin keeps the rotation it was
    // placed with.
    face.setLocalRotation(angleAxis(90, Vec3::right()));
    static const auto disc = shared(cylinderMesh(0.9f, 0.9f, 0.18f, 14));
    face.addComponent<MeshRenderer>(disc, glowing(kCoinGold, 1.6f));
    face.addComponent<Rotation2>();
}

void addDrone(Node& drones, int index, const TrackGeometry& track, const DronePlacement& placement) {
    Node& drone = drones.addChild(fmt::format("Drone{}", index));
    placeOnTrack(drone, track, placement.distance, placement.height, placement.lateral);
    static const auto hull = shared(sphereMesh(0.9f, 10, 6));
    drone.addComponent<MeshRenderer>(hull, glowing({1.0f, 0.25f, 0.35f, 1}, 1.2f));
    auto& spinner = drone.addComponent<Drone>();
    spinner.speed = 720;
    static const auto blade = shared(boxMesh({1.8f, 0.05f, 0.25f}));
    for (int i = 0; i < 4; ++i) {
        // Angles of 45, 135, 225 and 315 degrees put the rotors on the diagonals, about 0.99 out
        // along both x and z for an arm of 1.4.
        const float angle = 45.0f + 90.0f * static_cast<float>(i);
        Node& rotor = drone.addChild(fmt::format("Rotor{}", i));
        rotor.setLocalPosition(angleAxis(angle, Vec3::up()) * Vec3{1.4f, 0.25f, 0});
        rotor.addComponent<MeshRenderer>(blade, Material{{0.8f, 0.85f, 0.9f, 1}});
        // The drone component gets a reference to each rotor node, so a rotor added without this
        // line would be unknown to it.
        spinner.rotor.emplace_back(&rotor);
    }
}

void addTower(Node& decor, int index, const TrackGeometry& track, const DecorPlacement& placement) {
    Node& tower = decor.addChild(fmt::format("Tower{}", index));
    placeOnTrack(tower, track, placement.distance, 0, placement.lateral);
    // One unit high, so the scale below is the tower's height itself and a single mesh serves
    // towers of every height.
    static const auto column = shared(boxMesh({2.4f, 1, 2.4f}));
    Node& body = tower.addChild("Column");
    body.setLocalScale({1, placement.height, 1});
    // Scaling works about the middle of the box, so the column is raised by half its height to
    // stand on the tower's origin.
    body.setLocalPosition({0, placement.height / 2, 0});
    body.addComponent<MeshRenderer>(column, Material{{0.12f, 0.13f, 0.2f, 1}});
    static const auto ring = shared(cylinderMesh(3.2f, 3.2f, 0.3f, 20));
    // The ring hangs from the tower and not from the column, whose vertical scale would stretch
    // it. For a height of 20 it floats at 21.5.
    Node& halo = tower.addChild("Ring");
    halo.setLocalPosition({0, placement.height + 1.5f, 0});
    halo.setLocalRotation(angleAxis(20, Vec3::right()));
    halo.addComponent<MeshRenderer>(ring, glowing({0.75f, 0.2f, 1.0f, 1}, 2.0f));
    halo.addComponent<Rotation2>().var = 0.15f;
}

} // namespace

Node& addBoosters(Node& level, const TrackGeometry& track, const std::vector<BoosterPlacement>& boosters) {
    Node& node = level.addChild("BoostTriggers");
    for (std::size_t i = 0; i < boosters.size(); ++i) addBoosterGroup(node, static_cast<int>(i), track, boosters[i]);
    // Added last, when the groups are already children of this node.
    node.addComponent<BoosterManager>();
    return node;
}

Node& addCoins(Node& level, const TrackGeometry& track, const std::vector<CoinLine>& lines) {
    Node& node = level.addChild("Coins");
    // Counts on across the lines, so names stay unique: lines of 3 and 2 coins give Coin0 to
    // Coin4.
    int index = 0;
    for (const CoinLine& line : lines) {
        for (int i = 0; i < line.count; ++i) {
            // Each coin is placed at its own distance, so a line follows the bends of the road. A
            // line at 50 with spacing 4 has its third coin at 58.
            addCoin(node, index++, track, line.distance + line.spacing * static_cast<float>(i), line.lateral);
        }
    }
    return node;
}

Node& addDrones(Node& level, const TrackGeometry& track, const std::vector<DronePlacement>& drones) {
    Node& node = level.addChild("Drones");
    for (std::size_t i = 0; i < drones.size(); ++i) addDrone(node, static_cast<int>(i), track, drones[i]);
    return node;
}

Node& addDecor(Node& level, const TrackGeometry& track, const std::vector<DecorPlacement>& decor) {
    Node& node = level.addChild("Decor");
    for (std::size_t i = 0; i < decor.size(); ++i) addTower(node, static_cast<int>(i), track, decor[i]);
    return node;
}

} // namespace hr
