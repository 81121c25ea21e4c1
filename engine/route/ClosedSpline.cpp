#include "engine/route/ClosedSpline.h"

#include <algorithm>
#include <cmath>

namespace hr {

float ClosedSpline::blend(float p0, float p1, float p2, float p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2 * p1) + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

Vec3 ClosedSpline::blend(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    return {blend(p0.x, p1.x, p2.x, p3.x, t), blend(p0.y, p1.y, p2.y, p3.y, t), blend(p0.z, p1.z, p2.z, p3.z, t)};
}

bool ClosedSpline::setPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    sampleDistance_.clear();
    length_ = 0;
    if (points_.size() < 3) {
        points_.clear();
        return false;
    }
    const std::size_t samples = points_.size() * kSamplesPerSegment;
    sampleDistance_.assign(samples + 1, 0);
    Vec3 previous = evaluate({0, 0});
    for (std::size_t i = 1; i <= samples; ++i) {
        const int segment = static_cast<int>((i - 1) / kSamplesPerSegment);
        const float t = static_cast<float>((i - 1) % kSamplesPerSegment + 1) / kSamplesPerSegment;
        const Vec3 current = evaluate({segment, t});
        sampleDistance_[i] = sampleDistance_[i - 1] + distance(previous, current);
        previous = current;
    }
    length_ = sampleDistance_.back();
    return true;
}

SplineParameter ClosedSpline::parameterAt(float distanceAlong) const {
    if (length_ <= 0) return {};
    float d = std::fmod(distanceAlong, length_);
    if (d < 0) d += length_;
    const auto upper = std::upper_bound(sampleDistance_.begin(), sampleDistance_.end(), d);
    const std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(upper - sampleDistance_.begin()), 1,
                                                   sampleDistance_.size() - 1);
    const float span = sampleDistance_[i] - sampleDistance_[i - 1];
    const float within = span > 0 ? (d - sampleDistance_[i - 1]) / span : 0;
    const float sample = static_cast<float>(i - 1) + within;
    const int segment = std::min(static_cast<int>(sample / kSamplesPerSegment), static_cast<int>(points_.size()) - 1);
    return {segment, (sample - static_cast<float>(segment * kSamplesPerSegment)) / kSamplesPerSegment};
}

Vec3 ClosedSpline::evaluate(SplineParameter parameter) const {
    if (points_.empty()) return Vec3::zero();
    const int n = static_cast<int>(points_.size());
    auto at = [&](int offset) { return points_[static_cast<std::size_t>(((parameter.segment + offset) % n + n) % n)]; };
    return blend(at(-1), at(0), at(1), at(2), parameter.t);
}

} // namespace hr
