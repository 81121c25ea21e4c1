#pragma once
#include "engine/math/Vec3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace hr {

/// Where a distance along a closed spline falls: the segment after point `segment`, at `t` in 0..1.
struct SplineParameter {
    int segment = 0;
    float t = 0;
};

/// A uniform Catmull-Rom curve through a closed list of points, measured by arc length.
class ClosedSpline {
public:
    /// Needs three points or more; with fewer the spline stays empty.
    bool setPoints(std::vector<Vec3> points);
    bool valid() const { return length_ > 0; }
    float length() const { return length_; }

    SplineParameter parameterAt(float distance) const;
    Vec3 evaluate(SplineParameter parameter) const;
    Vec3 positionAt(float distance) const { return evaluate(parameterAt(distance)); }

    /// The same blend for any value carried by the points (widths, banks): p1 at t 0, p2 at t 1.
    static float blend(float p0, float p1, float p2, float p3, float t);
    static Vec3 blend(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

private:
    static constexpr int kSamplesPerSegment = 24;

    /// The distance taken into 0 to length.
    float wrap(float distance) const;
    /// The first sample past `distance` (0 to length), as a binary search over all samples would find it.
    std::size_t sampleAfter(float distance) const;
    void indexSamples();

    std::vector<std::array<Vec3, 4>> cubics_; // each segment's cubic in t, worked out once
    std::vector<float> sampleDistance_; // arc length at each sample
    // Equal slices of the length, each with the first sample past its start: a lookup starts there
    // and steps over the few samples in between instead of searching them all.
    std::vector<std::uint32_t> firstSampleInSlice_;
    float slicesPerMetre_ = 0;
    float length_ = 0;
};

} // namespace hr
