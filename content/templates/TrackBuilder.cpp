/*
 * Turns a TrackGeometry into scene nodes: road and walls that are both drawn and collided with,
 * glowing ribbons that are only drawn, and a waypoint circuit for the route. buildTrack puts all
 * of them under one "Track" node and returns pointers into that tree. The seams, ribbons and route
 * are derived from the same geometry as the surfaces, so they stay aligned with them. placeOnTrack
 * uses that geometry to pose other nodes on the road.
 */
#include "content/templates/TrackBuilder.h"

#include "engine/core/Node.h"
#include "engine/math/Quat.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/route/WaypointCircuit.h"
#include "game/data/Tags.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace hr {
namespace {

constexpr float kRouteSpacing = 20;
// Applied to both sides of the wall's top edge, so the ribbon is 0.7 wide in all.
constexpr float kGlowWidth = 0.35f;
constexpr int kPanelsAcross = 8;
constexpr float kPanelLength = 8;
constexpr float kWallPanelLength = 6;
constexpr float kSeamWidth = 0.08f;
constexpr float kRoadGloss = 0.5f;

// The length of the panels nearest `wanted` that fits the loop a whole number of times, so no
// seam is cut short where the loop closes.
float fitted(float wanted, float loop) { return loop / std::max(1.0f, std::round(loop / wanted)); }

Material roadMaterial(const TrackGeometry& geometry, const TrackLook& look) {
    Material road{look.road};
    road.gloss = kRoadGloss;
    // The first frame's width sets the panel width for the whole loop: a 24 m road there gives
    // eight panels of 3 m.
    const float width = geometry.frames().front().halfWidth * 2;
    // On a 1003 m loop, 1003 / 8 rounds to 125 panels, each stretched to 8.024 m.
    road.grid = {{width / kPanelsAcross, fitted(kPanelLength, geometry.length())}, kSeamWidth, look.roadSeams};
    return road;
}

Material wallMaterial(const TrackGeometry& geometry, const TrackLook& look) {
    Material wall{look.wall};
    wall.gloss = kRoadGloss;
    // Dividing the height by two gives two rows of panels, whatever the wall's height.
    wall.grid = {{fitted(kWallPanelLength, geometry.length()), geometry.wallHeight() / 2}, kSeamWidth, look.wallSeams};
    return wall;
}

Node& addSurface(Node& parent, const char* name, const char* tag, int layer, Mesh mesh, Material material) {
    Node& node = parent.addChild(name);
    node.setTag(tag);
    node.setLayer(layer);
    // The collider has to take the positions and indices before the renderer's line moves the mesh
    // away.
    node.addComponent<MeshCollider>().setMesh(mesh.positions, mesh.indices);
    node.addComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), material);
    return node;
}

// A thin glowing ribbon along the top of one wall, facing up.
Mesh edgeGlowMesh(const TrackGeometry& geometry, TrackSide side, float wallHeight) {
    // Turns the frame's right vector into the outward direction of the chosen wall, so one formula
    // serves both sides.
    const float sign = side == TrackSide::Left ? -1.0f : 1.0f;
    std::vector<Vec3> inner, outer;
    for (const TrackFrame& frame : geometry.frames()) {
        const Vec3 top = frame.centre + frame.right * (sign * frame.halfWidth) + frame.up * wallHeight;
        inner.push_back(top - frame.right * (sign * kGlowWidth));
        outer.push_back(top + frame.right * (sign * kGlowWidth));
    }
    // Repeating the first pair adds the segment from the last frame back to the start; without it
    // the ribbon would have a gap there.
    inner.push_back(inner.front()); // close the loop
    outer.push_back(outer.front());
    // Seen along the track, the left wall's outer edge is its left one, but the right wall's is
    // its right one. Swapping the arguments passes the left edge first in both cases, so both
    // ribbons face the same way.
    return side == TrackSide::Left ? quadStripMesh(outer, inner) : quadStripMesh(inner, outer);
}

} // namespace

BuiltTrack buildTrack(Node& parent, const TrackGeometry& geometry, const TrackLook& look,
                      const std::function<void(Node& wall)>& onWall) {
    BuiltTrack built;
    Node& root = parent.addChild("Track");
    built.root = &root;
    built.road = &addSurface(root, "Road", Tags::road, PhysicsLayers::Road, geometry.roadMesh(), roadMaterial(geometry, look));
    const Material wall = wallMaterial(geometry, look);
    built.leftWall = &addSurface(root, "LeftWall", Tags::wall, PhysicsLayers::Wall, geometry.wallMesh(TrackSide::Left), wall);
    built.rightWall = &addSurface(root, "RightWall", Tags::wall, PhysicsLayers::Wall, geometry.wallMesh(TrackSide::Right), wall);
    // An empty callback is skipped, as calling it would throw. Each wall already has its tag,
    // layer, collider and renderer here, but the edge glow and the circuit do not exist yet.
    if (onWall) {
        onWall(*built.leftWall);
        onWall(*built.rightWall);
    }
    Material glow{look.edgeGlow, look.edgeGlow, look.edgeGlowIntensity, true};
    Mesh edges = edgeGlowMesh(geometry, TrackSide::Left, geometry.wallHeight());
    appendMesh(edges, edgeGlowMesh(geometry, TrackSide::Right, geometry.wallHeight()));
    root.addChild("EdgeGlow").addComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(edges)), glow);

    Node& circuitNode = root.addChild("WaypointCircuit");
    built.circuit = &circuitNode.addComponent<WaypointCircuit>();
    built.circuit->setPoints(geometry.routePoints(kRouteSpacing, 0));
    return built;
}

// Offsets follow the frame's own axes: on a banked road `height` is measured along the tilted up
// vector, and a positive `lateral` moves towards the frame's right.
void placeOnTrack(Node& node, const TrackGeometry& geometry, float distance, float height, float lateral) {
    const TrackFrame frame = geometry.frameAt(distance);
    node.setPositionAndRotation(frame.centre + frame.up * height + frame.right * lateral,
                                lookRotation(frame.forward, frame.up));
}

} // namespace hr
