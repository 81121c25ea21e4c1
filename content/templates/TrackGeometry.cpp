/*
 * Turns a closed loop of control points into evenly spaced cross-sections and builds the road,
 * wall and route shapes from them. The constructor fits the spline first, because its length sets
 * the step; each distance then passes through attributesAt and makeFrame to become a frame. The
 * meshes and the radius estimate read the stored frames_, while frameAt and routePoints compute
 * frames afresh. The first frame is not repeated at the end, so loops over frames_ wrap the index
 * to close the track.
 */
#include "content/templates/TrackGeometry.h"

#include "engine/math/MathUtil.h"
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

// Has zero slope at t = 0 and t = 1, so width and bank join without a kink at each control point;
// t = 0.25 gives 0.0625 * 2.5 = 0.156.
float easeInOut(float t) { return t * t * (3 - 2 * t); }

} // namespace

TrackGeometry::TrackGeometry(const TrackLayout& layout) : layout_(layout) {
    std::vector<Vec3> centre;
    centre.reserve(layout.points.size());
    for (const TrackControlPoint& point : layout.points) centre.push_back(point.position);
    // On failure frames_ stays empty, so both meshes come out empty.
    if (!spline_.setPoints(std::move(centre))) return;
    const float spacing = std::max(layout.sampleSpacing, 0.5f);
    // Rounding to a whole number of steps makes the loop close evenly: 100 m at a spacing of 3
    // gives 33 frames 3.03 m apart, with the last one a full step before the start.
    const int count = std::max(3, static_cast<int>(std::round(length() / spacing)));
    const float step = length() / static_cast<float>(count);
    frames_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) frames_.push_back(makeFrame(step * static_cast<float>(i)));
}

TrackGeometry::Attributes TrackGeometry::attributesAt(float distance) const {
    const SplineParameter p = spline_.parameterAt(distance);
    const auto& points = layout_.points;
    const int n = static_cast<int>(points.size());
    auto at = [&](int offset) -> const TrackControlPoint& {
        // Wraps round the loop: with 5 points, segment 4 and offset 1 give point 0, so the closing
        // segment blends back to the start.
        return points[static_cast<std::size_t>(((p.segment + offset) % n + n) % n)];
    };
    // Widths and banks follow a plain blend so they never overshoot between two equal points.
    const float width = lerp(at(0).width, at(1).width, easeInOut(p.t));
    const float bank = lerp(at(0).bank, at(1).bank, easeInOut(p.t));
    // The gap is not blended; the flag of the segment's first point holds for the whole segment.
    return {width, bank, at(0).gapAfter};
}

TrackFrame TrackGeometry::makeFrame(float distance) const {
    TrackFrame frame;
    frame.distance = distance;
    frame.centre = spline_.positionAt(distance);
    // The heading is the chord across one metre centred on this distance.
    frame.forward = normalized(spline_.positionAt(distance + 0.5f) - spline_.positionAt(distance - 0.5f));
    const Attributes attributes = attributesAt(distance);
    // This right vector is level whatever the slope, so the bank below is measured from the
    // horizon.
    const Vec3 flatRight = normalized(cross(Vec3::up(), frame.forward));
    frame.right = angleAxis(-attributes.bank, frame.forward) * flatRight; // a roll about forward raises the right edge
    frame.up = normalized(cross(frame.forward, frame.right));
    frame.halfWidth = attributes.width * 0.5f;
    frame.road = !attributes.gap;
    return frame;
}

TrackFrame TrackGeometry::frameAt(float distance) const { return makeFrame(distance); }

void TrackGeometry::appendQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normalAB, Vec3 normalCD,
                               bool flip) {
    // Each quad gets four vertices of its own, and callers must append four uvs in the same a, b,
    // c, d order to keep the arrays in step.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.normals.insert(mesh.normals.end(), {normalAB, normalAB, normalCD, normalCD});
    if (flip) mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base + 1, base + 3, base + 2});
    else mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
}

float TrackGeometry::distanceAfter(std::size_t i) const {
    // The last frame must report the full length, not frame 0's distance of 0, or the surface
    // coordinates of the closing quad would run backwards over the whole track.
    return i + 1 < frames_.size() ? frames_[i + 1].distance : length();
}

Mesh TrackGeometry::roadMesh() const {
    Mesh mesh;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const TrackFrame& here = frames_[i];
        const TrackFrame& next = frames_[(i + 1) % frames_.size()];
        // Only the near frame decides: a quad that starts on road is drawn even if it ends in a
        // gap, so a gap's edges fall on sampled frames, not exactly on control points.
        if (!here.road) continue;
        appendQuad(mesh, here.centre - here.right * here.halfWidth, here.centre + here.right * here.halfWidth,
                   next.centre - next.right * next.halfWidth, next.centre + next.right * next.halfWidth, here.up,
                   next.up, false);
        const float along = distanceAfter(i);
        mesh.uvs.insert(mesh.uvs.end(), {{-here.halfWidth, here.distance}, {here.halfWidth, here.distance},
                                         {-next.halfWidth, along}, {next.halfWidth, along}});
    }
    return mesh;
}

Mesh TrackGeometry::wallMesh(TrackSide side) const {
    Mesh mesh;
    // Points from the centre line towards the chosen edge; its negative turns the wall's normals
    // back to the road.
    const float sign = side == TrackSide::Left ? -1.0f : 1.0f;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const TrackFrame& here = frames_[i];
        const TrackFrame& next = frames_[(i + 1) % frames_.size()];
        if (!here.road) continue;
        const Vec3 footHere = here.centre + here.right * (sign * here.halfWidth);
        const Vec3 footNext = next.centre + next.right * (sign * next.halfWidth);
        // The wall faces the road: the left wall looks right and the right wall looks left.
        appendQuad(mesh, footHere, footHere + here.up * layout_.wallHeight, footNext,
                   footNext + next.up * layout_.wallHeight, here.right * -sign, next.right * -sign,
                   side == TrackSide::Left);
        const float along = distanceAfter(i);
        mesh.uvs.insert(mesh.uvs.end(), {{here.distance, 0}, {here.distance, layout_.wallHeight}, {along, 0},
                                         {along, layout_.wallHeight}});
    }
    return mesh;
}

std::vector<Vec3> TrackGeometry::routePoints(float spacing, float heightAboveRoad) const {
    std::vector<Vec3> points;
    // Gaps are not skipped here, so the route carries on across jumps.
    const int count = std::max(3, static_cast<int>(std::round(length() / std::max(spacing, 1.0f))));
    const float step = length() / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const TrackFrame frame = makeFrame(step * static_cast<float>(i));
        points.push_back(frame.centre + frame.up * heightAboveRoad);
    }
    return points;
}

float TrackGeometry::tightestRadius() const {
    float tightest = INFINITY;
    constexpr std::size_t kWindow = 4; // samples either side, to smooth the estimate
    const std::size_t n = frames_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Adding n before subtracting lets the first frames look back across the start line.
        const TrackFrame& before = frames_[(i + n - kWindow) % n];
        const TrackFrame& after = frames_[(i + kWindow) % n];
        const float turn = angleBetween(before.forward, after.forward) * kDegToRad;
        // Across the start the difference is negative: 12 - 87 + 99 gives the true arc of 24 m on
        // a 99 m track.
        const float arc = std::fmod(after.distance - before.distance + length(), length());
        // Radius is arc over turn in radians, so 24 m turning 0.4 gives 60 m. Near-straight
        // windows are left out to avoid dividing by almost zero; if none turns, the result stays
        // infinite.
        if (turn > 1e-4f) tightest = std::min(tightest, arc / turn);
    }
    return tightest;
}

} // namespace hr
