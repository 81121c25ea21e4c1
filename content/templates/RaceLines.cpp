/*
 * Builds the gates that a race is measured by: the start line, the finish line and the checkpoints
 * between them. Each gate is a node placed on the track with a trigger box sized to the road at
 * that point. Start and finish also get a glowing arch, while checkpoints have no visible part but
 * carry a respawn point. The start line adds a countdown clip, whose events are named after the
 * steps, and two gantries of lamps handed to its StartingPoint.
 */
#include "content/templates/RaceLines.h"

#include "content/templates/TrackBuilder.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Tags.h"
#include "game/race/CheckPoint.h"
#include "game/race/EndingPoint.h"
#include "game/race/SignalLights.h"
#include "game/race/StartingPoint.h"

#include <fmt/format.h>

#include <memory>

namespace hr {
namespace {

constexpr float kGateHeight = 9;
constexpr float kGateDepth = 2;
constexpr float kRespawnHeight = 3;

// The seven countdown steps the start line answers, READY at 0.4 s and GO four seconds later.
std::shared_ptr<const AnimationClip> countdownClip() {
    // Built on first use and shared by later start lines. The length of 5 s leaves room for the
    // last event at 4.7 s.
    static const auto clip = std::make_shared<const AnimationClip>(
        "Countdown", 5.0f,
        std::vector<AnimationEvent>{{0.0f, "CountDownBegin"}, {0.4f, "CountDownReady"}, {1.4f, "CountDown_3"},
                                    {2.4f, "CountDown_2"}, {3.4f, "CountDown_1"}, {4.4f, "CountDown_Go"},
                                    {4.7f, "CountDownEnded"}});
    return clip;
}

std::shared_ptr<const Mesh> shared(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

// A trigger as wide as the road and tall enough for hovering ships, on the line's own node.
void addGateVolume(Node& gate, float roadWidth) {
    gate.setLayer(PhysicsLayers::Trigger);
    auto& volume = gate.addComponent<BoxCollider>();
    // The extra 2 m reach 1 m past each road edge, so a ship hugging the side still crosses the
    // trigger.
    volume.setSize({roadWidth + 2, kGateHeight, kGateDepth});
    // Raised by half its height so that the box stands on the road, from 0 to 9 m, instead of
    // being half sunk in it.
    volume.setCenter({0, kGateHeight / 2, 0});
    volume.setTrigger(true);
}

void addArch(Node& gate, float roadWidth, Color glow) {
    // The posts have one size at any gate, so their mesh is shared; the beam depends on the road's
    // width and gets a mesh per gate.
    static const auto post = shared(boxMesh({0.8f, kGateHeight + 1, 0.8f}));
    const Material lit{glow, glow, 2.4f, false};
    for (const float side : {-1.0f, 1.0f}) {
        Node& node = gate.addChild(side < 0 ? "LeftPost" : "RightPost");
        // On a 16 m road the posts stand at 8.6 m from the centre. Being 0.8 m wide, they span 8.2
        // to 9 m, clear of the road and flush with the ends of the 18 m beam.
        node.setLocalPosition({side * (roadWidth / 2 + 0.6f), (kGateHeight + 1) / 2, 0});
        node.addComponent<MeshRenderer>(post, lit);
    }
    Node& beam = gate.addChild("Beam");
    beam.setLocalPosition({0, kGateHeight + 1, 0});
    beam.addComponent<MeshRenderer>(shared(boxMesh({roadWidth + 2, 0.8f, 0.8f})), lit);
}

Node& addLamp(Node& gantry, const std::string& name, Vec3 localPosition, Color color) {
    static const auto bulb = shared(sphereMesh(0.8f, 10, 6));
    Node& lamp = gantry.addChild(name);
    lamp.setLocalPosition(localPosition);
    lamp.addComponent<MeshRenderer>(bulb, Material{color, color, 3.0f, true});
    // Lamps start switched off, so a new gantry is dark until its lamps are activated.
    lamp.setActive(false);
    return lamp;
}

// A gantry of two red, two orange and two green lamps hung from the start arch.
SignalLights addSignalLights(Node& gate, const char* name, float x) {
    Node& gantry = gate.addChild(name);
    // The lamp rows hang at 8.5, 6.7 and 4.9 m above the road: red on top, then orange, then
    // green.
    gantry.setLocalPosition({x, kGateHeight - 0.5f, -0.6f});
    SignalLights lights;
    const Color red{1, 0.1f, 0.1f, 1}, orange{1, 0.55f, 0.05f, 1}, green{0.1f, 1, 0.3f, 1};
    for (int i = 0; i < 2; ++i) {
        const float dx = i == 0 ? -1.0f : 1.0f;
        lights.red.emplace_back(&addLamp(gantry, fmt::format("Red{}", i), {dx, 0, 0}, red));
        lights.orange.emplace_back(&addLamp(gantry, fmt::format("Orange{}", i), {dx, -1.8f, 0}, orange));
        lights.green.emplace_back(&addLamp(gantry, fmt::format("Green{}", i), {dx, -3.6f, 0}, green));
    }
    return lights;
}

float roadWidthAt(const TrackGeometry& track, float distance) { return track.frameAt(distance).halfWidth * 2; }

// A line across the road: its trigger volume and a glowing arch over it.
Node& addLineGate(Node& level, const TrackGeometry& track, float distance, const char* name, Color glow) {
    Node& gate = level.addChild(name);
    placeOnTrack(gate, track, distance);
    const float width = roadWidthAt(track, distance);
    addGateVolume(gate, width);
    addArch(gate, width, glow);
    return gate;
}

} // namespace

Node& addStartLine(Node& level, const TrackGeometry& track, float distance) {
    Node& gate = addLineGate(level, track, distance, "StartingPoint", {0.2f, 0.6f, 1.0f, 1});
    const float width = roadWidthAt(track, distance);
    gate.addComponent<Animator>().playWhen("Begun", countdownClip());
    auto& start = gate.addComponent<StartingPoint>();
    // The gantries hang a quarter of the width either side of the centre line: at -4 and 4 m on a
    // 16 m road.
    start.signalLights1 = addSignalLights(gate, "SignalLights1", -width / 4);
    start.signalLights2 = addSignalLights(gate, "SignalLights2", width / 4);
    return gate;
}

Node& addFinishLine(Node& level, const TrackGeometry& track, float distance) {
    Node& gate = addLineGate(level, track, distance, "EndingPoint", {1.0f, 0.2f, 0.8f, 1});
    gate.addComponent<EndingPoint>();
    return gate;
}

Node& addCheckpoints(Node& level, const TrackGeometry& track, float startDistance, float finishDistance,
                     float spacing) {
    Node& node = level.addChild("CheckPoints");
    // The finish lies before the start, so a lap reaches it at finishDistance plus the track's
    // length. Stopping half a spacing short keeps the last checkpoint from crowding the finish
    // line.
    const float end = finishDistance + track.length() - spacing / 2;
    int index = 0;
    // With a 3000 m track, finish 0, start 60 and spacing 300, the end is 2850 and the gates stand
    // at 360, 660 and so on to 2760, nine in all. The spacing must be above zero or the loop would
    // not end; the level file's range starts at 50.
    for (float d = startDistance + spacing; d < end; d += spacing) {
        Node& gate = node.addChild(fmt::format("CheckPoint{}", index++));
        gate.setTag(Tags::checkPoint);
        placeOnTrack(gate, track, d);
        addGateVolume(gate, roadWidthAt(track, d));
        // A child of the gate, so it takes the gate's place and heading on the track, 3 m above
        // the centre line.
        Node& respawn = gate.addChild("SpawnPoint");
        respawn.setLocalPosition({0, kRespawnHeight, 0});
        gate.addComponent<CheckPoint>().spawnPoint = &respawn;
    }
    return node;
}

} // namespace hr
