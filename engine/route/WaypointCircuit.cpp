#include "engine/route/WaypointCircuit.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace hr {

void WaypointCircuit::onCreated() {
    if (!waypoints.empty()) rebuild();
}

void WaypointCircuit::rebuild() {
    std::vector<Vec3> points;
    points.reserve(waypoints.size());
    for (const Ref<Node>& waypoint : waypoints) {
        if (waypoint) points.push_back(waypoint->position());
    }
    setPoints(std::move(points));
}

void WaypointCircuit::setPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    if (points_.size() < 3) {
        Log::error("WaypointCircuit on {}: a closed route needs at least three waypoints, it has {}",
                   node().name(), points_.size());
        points_.clear();
        sampleDistance_.clear();
        length_ = 0;
        return;
    }
    buildDistanceTable();
}

// Uniform Catmull-Rom through the closed point list: it passes through every
// waypoint and keeps the route's direction continuous.
Vec3 WaypointCircuit::evaluate(int segment, float t) const {
    const int n = static_cast<int>(points_.size());
    const Vec3& p0 = points_[static_cast<std::size_t>((segment - 1 + n) % n)];
    const Vec3& p1 = points_[static_cast<std::size_t>(segment % n)];
    const Vec3& p2 = points_[static_cast<std::size_t>((segment + 1) % n)];
    const Vec3& p3 = points_[static_cast<std::size_t>((segment + 2) % n)];
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

void WaypointCircuit::buildDistanceTable() {
    const std::size_t samples = points_.size() * kSamplesPerSegment;
    sampleDistance_.assign(samples + 1, 0);
    Vec3 previous = evaluate(0, 0);
    for (std::size_t i = 1; i <= samples; ++i) {
        const int segment = static_cast<int>((i - 1) / kSamplesPerSegment);
        const float t = static_cast<float>((i - 1) % kSamplesPerSegment + 1) / kSamplesPerSegment;
        const Vec3 current = evaluate(segment, t);
        sampleDistance_[i] = sampleDistance_[i - 1] + distance(previous, current);
        previous = current;
    }
    length_ = sampleDistance_.back();
}

Vec3 WaypointCircuit::getRoutePosition(float distanceAlong) const {
    if (length_ <= 0) return Vec3::zero();
    float d = std::fmod(distanceAlong, length_);
    if (d < 0) d += length_;
    const auto upper = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), d);
    const std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(upper - sampleDistance_.begin()), 1,
                                                   sampleDistance_.size() - 1);
    const float span = sampleDistance_[i] - sampleDistance_[i - 1];
    const float within = span > 0 ? (d - sampleDistance_[i - 1]) / span : 0;
    const float sample = static_cast<float>(i - 1) + within;
    const int segment = static_cast<int>(sample / kSamplesPerSegment);
    const float t = (sample - static_cast<float>(segment * kSamplesPerSegment)) / kSamplesPerSegment;
    return evaluate(segment, t);
}

RoutePoint WaypointCircuit::getRoutePoint(float distanceAlong) const {
    const Vec3 here = getRoutePosition(distanceAlong);
    const Vec3 ahead = getRoutePosition(distanceAlong + 0.1f);
    return {here, normalized(ahead - here)};
}

float WaypointCircuit::nearestDistance(Vec3 position, float around, float range) const {
    if (length_ <= 0) return 0;
    const bool whole = range <= 0 || range * 2 >= length_;
    const float start = whole ? 0 : around - range;
    const float span = whole ? length_ : range * 2;
    constexpr float kStep = 1.0f;
    float best = start;
    float bestDistance = lengthSquared(getRoutePosition(start) - position);
    for (float d = start + kStep; d <= start + span; d += kStep) {
        const float candidate = lengthSquared(getRoutePosition(d) - position);
        if (candidate < bestDistance) {
            bestDistance = candidate;
            best = d;
        }
    }
    // Refine around the best metre.
    for (float step = kStep / 2; step > 0.01f; step /= 2) {
        for (const float d : {best - step, best + step}) {
            const float candidate = lengthSquared(getRoutePosition(d) - position);
            if (candidate < bestDistance) {
                bestDistance = candidate;
                best = d;
            }
        }
    }
    return best;
}

} // namespace hr
