#include "engine/route/ClosedSpline.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace hr {

namespace {

// The Catmull-Rom blend split in two: the weights of the four points, then the cubic in t. Kept in
// this order of operations, so a cubic computed once per segment gives the same bits as blending afresh.
template <class T>
std::array<T, 4> cubicThrough(T p0, T p1, T p2, T p3) {
    return {2 * p1, p2 - p0, 2 * p0 - 5 * p1 + 4 * p2 - p3, 3 * p1 - p0 - 3 * p2 + p3};
}

template <class T>
T cubicAt(const std::array<T, 4>& c, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (c[0] + c[1] * t + c[2] * t2 + c[3] * t3);
}

} // namespace

float ClosedSpline::blend(float p0, float p1, float p2, float p3, float t) {
    return cubicAt(cubicThrough(p0, p1, p2, p3), t);
}

Vec3 ClosedSpline::blend(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    return cubicAt(cubicThrough(p0, p1, p2, p3), t);
}

bool ClosedSpline::setPoints(std::vector<Vec3> points) {
    cubics_.clear();
    sampleDistance_.clear();
    firstSampleInSlice_.clear();
    length_ = 0;
    if (points.size() < 3) return false;
    const int n = static_cast<int>(points.size());
    cubics_.reserve(points.size());
    for (int segment = 0; segment < n; ++segment) {
        const auto at = [&](int offset) { return points[static_cast<std::size_t>((segment + offset + n) % n)]; };
        cubics_.push_back(cubicThrough(at(-1), at(0), at(1), at(2)));
    }
    const std::size_t samples = points.size() * kSamplesPerSegment;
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
    indexSamples();
    return true;
}

void ClosedSpline::indexSamples() {
    // There are as many slices as sample intervals, so evenly spaced samples put about one in each
    // slice and the walk in sampleAfter stays short.
    const std::size_t slices = sampleDistance_.size() - 1;
    slicesPerMetre_ = static_cast<float>(slices) / length_;
    firstSampleInSlice_.resize(slices);
    std::size_t sample = 0;
    for (std::size_t slice = 0; slice < slices; ++slice) {
        const float start = static_cast<float>(slice) / slicesPerMetre_;
        while (sample < sampleDistance_.size() && sampleDistance_[sample] <= start) ++sample;
        firstSampleInSlice_[slice] = static_cast<std::uint32_t>(sample);
    }
}

float ClosedSpline::wrap(float distanceAlong) const {
    // The first three laps and the one before the start skip fmod: there the subtraction or addition
    // is exact (each operand lies within a factor of two of the other), so the answer is the same.
    if (distanceAlong >= 0 && distanceAlong < length_) return distanceAlong;
    if (distanceAlong >= length_ && distanceAlong < 2 * length_) return distanceAlong - length_;
    if (distanceAlong >= 2 * length_) {
        // Inexact past the fourth lap, but there the rest is never below one length.
        const float rest = distanceAlong - 2 * length_;
        if (rest < length_) return rest;
    }
    if (distanceAlong > -length_ && distanceAlong < 0) return distanceAlong + length_;
    const float d = std::fmod(distanceAlong, length_);
    return d < 0 ? d + length_ : d;
}

std::size_t ClosedSpline::sampleAfter(float d) const {
    const auto slice =
        std::min(static_cast<std::size_t>(std::max(0.0f, d * slicesPerMetre_)), firstSampleInSlice_.size() - 1);
    std::size_t i = firstSampleInSlice_[slice];
    // The slice only gives a start; these two walks make the answer exact whatever rounding did.
    while (i > 0 && sampleDistance_[i - 1] > d) --i;
    while (i < sampleDistance_.size() && sampleDistance_[i] <= d) ++i;
    return i;
}

SplineParameter ClosedSpline::parameterAt(float distanceAlong) const {
    if (length_ <= 0) return {};
    const float d = wrap(distanceAlong);
    const std::size_t i = std::clamp<std::size_t>(sampleAfter(d), 1, sampleDistance_.size() - 1);
    const float span = sampleDistance_[i] - sampleDistance_[i - 1];
    const float within = span > 0 ? (d - sampleDistance_[i - 1]) / span : 0;
    const float sample = static_cast<float>(i - 1) + within;
    const int segment = std::min(static_cast<int>(sample / kSamplesPerSegment), static_cast<int>(cubics_.size()) - 1);
    return {segment, (sample - static_cast<float>(segment * kSamplesPerSegment)) / kSamplesPerSegment};
}

Vec3 ClosedSpline::evaluate(SplineParameter parameter) const {
    if (cubics_.empty()) return Vec3::zero();
    const int n = static_cast<int>(cubics_.size());
    const int segment = parameter.segment;
    // Divisions are slow and only a segment outside the loop needs one.
    return cubicAt(cubics_[static_cast<std::size_t>(segment >= 0 && segment < n ? segment : (segment % n + n) % n)],
                   parameter.t);
}

} // namespace hr
