/*
 * Builds the opening camera flight of a level. A timeline on the scene node moves a child camera
 * through three keys, taken from the track frames at the grid, 60 m past it and at the player's
 * slot. When the timeline ends, it calls the Cinimatic component on the same node.
 */
#include "content/templates/CutScene.h"

#include "engine/anim/Timeline.h"
#include "engine/core/Node.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "game/race/Cinimatic.h"

namespace hr {
namespace {

constexpr float kLength = 4;
constexpr float kChaseBack = 9.5f; // where the race camera sits behind the ship
constexpr float kChaseUp = 6.2f;

TimelineKey lookingAt(float time, Vec3 from, Vec3 at) { return {time, from, lookRotation(at - from, Vec3::up())}; }

} // namespace

Node& addCutScene(Node& level, const TrackGeometry& track, float gridDistance, float spawnDistance, float spawnLateral) {
    Node& scene = level.addChild("cinimatic");
    Node& cameraNode = scene.addChild("CutSceneCamera");
    auto& camera = cameraNode.addComponent<Camera>();
    camera.fieldOfView = 55;
    camera.depth = 10; // over the race cameras while the flight lasts
    camera.farClip = 1500;

    const TrackFrame grid = track.frameAt(gridDistance);
    const TrackFrame ahead = track.frameAt(gridDistance + 60);
    const TrackFrame spawn = track.frameAt(spawnDistance);
    // The same point where the level template puts the player's spawn: the slot's lateral offset
    // and 3 m up, its kGridHeight. Change the two together, or the last key no longer frames the
    // ship.
    const Vec3 ship = spawn.centre + spawn.right * spawnLateral + spawn.up * 3;
    auto& timeline = scene.addComponent<Timeline>();
    timeline.length = kLength;
    timeline.target = &cameraNode;
    timeline.playOnAwake = true;
    timeline.setKeys({
        lookingAt(0, ahead.centre + ahead.up * 40 + ahead.right * 30, grid.centre),
        lookingAt(2, grid.centre - grid.right * 32 + grid.up * 12, grid.centre),
        lookingAt(kLength, ship - spawn.forward * kChaseBack + spawn.up * kChaseUp, ship + spawn.forward * 20),
    });
    auto& cinimatic = scene.addComponent<Cinimatic>();
    timeline.onEnded.add(cinimatic, [&cinimatic] { cinimatic.CutSceneEnded(); });
    return scene;
}

} // namespace hr
