#include "content/templates/Surroundings.h"

#include "content/art/Skyline.h"
#include "content/templates/TrackGeometry.h"
#include "engine/core/Node.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <memory>

namespace hr {
namespace {

constexpr float kSkylineRadius = 560; // what faces the track stays inside the finish camera's clip (700 m)
constexpr float kGroundMargin = 900;    // past the skyline seen from any point of the track
constexpr float kGroundBelowTrack = 6;  // under the lowest point of the road
constexpr float kGridCell = 40;
constexpr float kPostSpacing = 50;
constexpr float kPostHeight = 8;
constexpr float kPostOutside = 2.5f;    // metres beyond the road's edge
constexpr Color kPostColor{0.12f, 0.13f, 0.18f, 1};
constexpr float kBackdropFog = 0.4f;    // a horizon in full fog would vanish into it
constexpr std::uint32_t kSkylineSeed = 7;

struct SurroundingsLook {
    SkylineLook skyline;
    Color ground;
    Color grid;
    Color lamp;
};

// Night harbour city, violet dusk spires and the hills of a cold dawn, as the regions' skies.
const std::array<SurroundingsLook, 3> kLooks{{
    {{SkylineStyle::City, {0.025f, 0.035f, 0.07f, 1}, {0.55f, 0.8f, 1.0f, 1}, {1.0f, 0.23f, 0.29f, 1}},
     {0.015f, 0.02f, 0.045f, 1}, {0.03f, 0.30f, 0.45f, 1}, {0.1f, 0.9f, 1.0f, 1}},
    {{SkylineStyle::Spires, {0.06f, 0.025f, 0.09f, 1}, {1.0f, 0.17f, 0.84f, 1}, {0.1f, 0.9f, 1.0f, 1}},
     {0.04f, 0.015f, 0.05f, 1}, {0.40f, 0.06f, 0.35f, 1}, {1.0f, 0.3f, 0.85f, 1}},
    {{SkylineStyle::Ridges, {0.16f, 0.2f, 0.26f, 1}, {1.0f, 0.69f, 0.13f, 1}, {1.0f, 0.23f, 0.29f, 1}},
     {0.10f, 0.13f, 0.16f, 1}, {0.12f, 0.30f, 0.35f, 1}, {1.0f, 0.85f, 0.6f, 1}},
}};

const SurroundingsLook& lookOf(int region) {
    constexpr int count = static_cast<int>(kLooks.size());
    return kLooks[static_cast<std::size_t>(((region - 1) % count + count) % count)];
}

Node& addMesh(Node& parent, const char* name, Mesh mesh, const Material& material) {
    Node& node = parent.addChild(name);
    node.addComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), material);
    return node;
}

Material unlitLights() { return Material{Color::white(), Color::black(), 0, true}; }

// One flat quad under the whole track and far beyond it, its surface coordinates in metres.
Mesh groundMesh(Vec3 low, Vec3 high) {
    Mesh mesh;
    mesh.positions = {{low.x, 0, low.z}, {high.x, 0, low.z}, {low.x, 0, high.z}, {high.x, 0, high.z}};
    mesh.normals.assign(4, Vec3::up());
    for (const Vec3& p : mesh.positions) mesh.uvs.push_back({p.x, p.z});
    mesh.indices = {0, 2, 1, 1, 2, 3};
    return mesh;
}

void addGround(Node& root, Vec3 low, Vec3 high, const SurroundingsLook& look) {
    const Vec3 margin{kGroundMargin, 0, kGroundMargin};
    Material ground{look.ground};
    ground.gloss = 0.3f;
    ground.grid = {{kGridCell, kGridCell}, 0.5f, look.grid};
    addMesh(root, "Ground", groundMesh(low - margin, high + margin), ground).setLocalPosition({0, low.y, 0});
}

// Posts from the ground to a glowing head leaning over the road, on alternate sides, where there is road.
void addLightPosts(Node& root, const TrackGeometry& track, const SurroundingsLook& look, float groundHeight) {
    Mesh posts, heads;
    const Mesh arm = boxMesh({1.6f, 0.25f, 0.3f}, kPostColor);
    const Mesh lamp = boxMesh({1.3f, 0.2f, 0.55f}, look.lamp);
    int index = 0;
    for (float d = kPostSpacing / 2; d < track.length(); d += kPostSpacing, ++index) {
        const TrackFrame frame = track.frameAt(d);
        if (!frame.road) continue;
        const float side = index % 2 == 0 ? 1.0f : -1.0f;
        const Vec3 foot = frame.centre + frame.right * (side * (frame.halfWidth + kPostOutside));
        // Upright whatever the road's bank; the arm points at the road.
        const Quat facing = lookRotation(frame.forward * side, Vec3::up());
        const Vec3 inwards = frame.right * -side;
        const float top = foot.y + kPostHeight;
        appendMesh(posts, boxMesh({0.35f, top - groundHeight, 0.35f}, kPostColor),
                   Mat4::trs({foot.x, (top + groundHeight) / 2, foot.z}, facing, Vec3::one()));
        appendMesh(posts, arm, Mat4::trs(foot + Vec3{0, kPostHeight, 0} + inwards * 0.7f, facing, Vec3::one()));
        appendMesh(heads, lamp, Mat4::trs(foot + Vec3{0, kPostHeight - 0.2f, 0} + inwards * 1.3f, facing, Vec3::one()));
    }
    addMesh(root, "LightPosts", std::move(posts), Material{});
    addMesh(root, "LightPostLamps", std::move(heads), unlitLights());
}

void addSkyline(Node& root, const SurroundingsLook& look, float groundHeight) {
    SkylineMeshes sky = skylineMeshes(look.skyline, kSkylineRadius, kSkylineSeed);
    Node& node = root.addChild("Skyline");
    node.setLocalPosition({0, groundHeight, 0});
    Material solid{};
    solid.fogScale = kBackdropFog;
    Material lights = unlitLights();
    lights.fogScale = kBackdropFog;
    addMesh(node, "Buildings", std::move(sky.solid), solid).getComponent<MeshRenderer>()->followsEye = true;
    addMesh(node, "Lights", std::move(sky.lights), lights).getComponent<MeshRenderer>()->followsEye = true;
}

} // namespace

Node& addSurroundings(Node& level, const TrackGeometry& track, int region) {
    const SurroundingsLook& look = lookOf(region);
    Node& root = level.addChild("Surroundings");
    Vec3 low = track.frames().front().centre, high = low;
    for (const TrackFrame& frame : track.frames()) {
        low = min(low, frame.centre);
        high = max(high, frame.centre);
    }
    low.y -= kGroundBelowTrack;
    addGround(root, low, high, look);
    addLightPosts(root, track, look, low.y);
    addSkyline(root, look, low.y);
    return root;
}

} // namespace hr
