#include "content/templates/RoadMarkings.h"

#include "content/templates/TrackGeometry.h"
#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace hr {
namespace {

constexpr float kLift = 0.05f;  // above the road, clear of its depth at every distance the fog leaves
constexpr float kStep = 3;      // metres between the cross-sections of a long stroke
constexpr int kLanes = 4;
constexpr float kDash = 3;
constexpr float kDashPeriod = 9;
constexpr float kMarkWidth = 0.22f;
constexpr float kEdgeInset = 0.9f;
constexpr float kEdgeWidth = 0.3f;
constexpr float kChequer = 1.6f;
constexpr float kStartLineWidth = 0.8f;
constexpr float kHairpinRadius = 100;
constexpr float kTurnWindow = 12; // metres before and after a point over which its turn is judged
constexpr float kChevronSpacing = 7;
constexpr Color kPaint{0.78f, 0.80f, 0.86f, 1}; // below the glow's threshold: paint, not light
constexpr Color kChevron{1.0f, 0.69f, 0.13f, 1};

/// A place across the road: a share of its half width right of the centre line, plus metres.
struct Across {
    float share;
    float metres;
};

Vec3 onRoad(const TrackFrame& frame, Across across) {
    return frame.centre + frame.right * (across.share * frame.halfWidth + across.metres) + frame.up * kLift;
}

// Paint from one distance to another between two places across the road; none over a gap.
void stroke(Mesh& mesh, const TrackGeometry& track, float from, float to, Across left, Across right, Color color) {
    const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / kStep)));
    TrackFrame here = track.frameAt(from);
    for (int i = 1; i <= pieces; ++i) {
        const TrackFrame next = track.frameAt(from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces));
        if (here.road && next.road) {
            appendPolygon(mesh, {onRoad(here, left), onRoad(here, right), onRoad(next, right), onRoad(next, left)}, here.up, color);
        }
        here = next;
    }
}

void laneMarks(Mesh& mesh, const TrackGeometry& track) {
    for (int lane = 1; lane < kLanes; ++lane) {
        const float share = -1 + 2 * static_cast<float>(lane) / kLanes;
        for (float d = 0; d + kDash < track.length(); d += kDashPeriod) {
            stroke(mesh, track, d, d + kDash, {share, -kMarkWidth / 2}, {share, kMarkWidth / 2}, kPaint);
        }
    }
    stroke(mesh, track, 0, track.length(), {-1, kEdgeInset}, {-1, kEdgeInset + kEdgeWidth}, kPaint);
    stroke(mesh, track, 0, track.length(), {1, -kEdgeInset - kEdgeWidth}, {1, -kEdgeInset}, kPaint);
}

// Two rows of squares across the road just before the finish line.
void finishBand(Mesh& mesh, const TrackGeometry& track, float finish) {
    const int columns = std::max(2, static_cast<int>(std::round(track.frameAt(finish).halfWidth * 2 / kChequer)));
    for (int row = 0; row < 2; ++row) {
        const float from = finish - kChequer * static_cast<float>(2 - row);
        for (int column = (row % 2); column < columns; column += 2) {
            const float left = -1 + 2 * static_cast<float>(column) / static_cast<float>(columns);
            const float right = -1 + 2 * static_cast<float>(column + 1) / static_cast<float>(columns);
            stroke(mesh, track, from, from + kChequer, {left, 0}, {right, 0}, kPaint);
        }
    }
}

// Arrows on the wall outside a hairpin, pointing the way the road goes, facing the road.
void chevron(Mesh& mesh, const TrackFrame& frame, float side, float wallHeight) {
    const Vec3 centre = frame.centre + frame.right * (side * (frame.halfWidth - 0.08f)) + frame.up * (wallHeight * 0.5f);
    const Vec3 f = frame.forward, u = frame.up * std::min(0.9f, wallHeight * 0.35f);
    const Vec3 facing = frame.right * -side;
    appendPolygon(mesh, {centre - f * 0.6f + u, centre - f * 0.05f + u, centre + f * 0.95f, centre + f * 0.4f}, facing, kChevron);
    appendPolygon(mesh, {centre + f * 0.4f, centre + f * 0.95f, centre - f * 0.05f - u, centre - f * 0.6f - u}, facing, kChevron);
}

void hairpinChevrons(Mesh& mesh, const TrackGeometry& track) {
    for (float d = 0; d < track.length(); d += kChevronSpacing) {
        const TrackFrame frame = track.frameAt(d);
        const TrackFrame before = track.frameAt(d - kTurnWindow);
        const TrackFrame after = track.frameAt(d + kTurnWindow);
        const float turn = angleBetween(before.forward, after.forward) * kDegToRad;
        if (!frame.road || turn <= 0 || 2 * kTurnWindow / turn > kHairpinRadius) continue;
        // A road bending right has its outside on the left.
        const float side = dot(cross(before.forward, after.forward), frame.up) > 0 ? -1.0f : 1.0f;
        chevron(mesh, frame, side, track.wallHeight());
    }
}

} // namespace

Mesh roadMarkingsMesh(const TrackGeometry& track, float startDistance, float finishDistance) {
    Mesh mesh;
    laneMarks(mesh, track);
    finishBand(mesh, track, finishDistance);
    stroke(mesh, track, startDistance - kStartLineWidth / 2, startDistance + kStartLineWidth / 2, {-1, 0}, {1, 0}, kPaint);
    hairpinChevrons(mesh, track);
    return mesh;
}

Node& addRoadMarkings(Node& level, const TrackGeometry& track, float startDistance, float finishDistance) {
    Node& node = level.addChild("RoadMarkings");
    node.addComponent<MeshRenderer>(std::make_shared<const Mesh>(roadMarkingsMesh(track, startDistance, finishDistance)),
                                    Material{Color::white(), Color::black(), 0, true});
    return node;
}

} // namespace hr
