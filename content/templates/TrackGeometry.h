#pragma once
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"
#include "engine/route/ClosedSpline.h"

#include <cstdint>
#include <vector>

namespace hr {

/// One control point of a track's centre line.
struct TrackControlPoint {
    Vec3 position;      // y is the elevation
    float width = 24;   // road width in metres
    float bank = 0;     // roll of the road in degrees, positive lowers the right edge
    bool gapAfter = false; // no road from here to the next point: a jump
};

/// What a track is made from: a closed line of control points.
struct TrackLayout {
    std::vector<TrackControlPoint> points;
    float wallHeight = 3;
    float sampleSpacing = 3; // metres between cross-sections of the meshes
};

/// A cross-section of the road at a distance along the centre line.
struct TrackFrame {
    float distance = 0;
    Vec3 centre;
    Vec3 forward;
    Vec3 right;
    Vec3 up;
    float halfWidth = 12;
    bool road = true; // false over a jump's gap
};

enum class TrackSide { Left, Right };

/// The shapes of a closed track: cross-sections, road surface, side walls and route points.
class TrackGeometry {
public:
    /// Fails (valid() false) with fewer than three control points.
    explicit TrackGeometry(const TrackLayout& layout);

    bool valid() const { return spline_.valid(); }
    float length() const { return spline_.length(); }
    float wallHeight() const { return layout_.wallHeight; }
    const std::vector<TrackFrame>& frames() const { return frames_; }
    TrackFrame frameAt(float distance) const;

    /// The road surface, one quad strip between the two edges, facing up; its surface coordinates
    /// are metres right of the centre line and metres along it.
    Mesh roadMesh() const;
    /// A wall standing on one edge of the road, facing the road; its surface coordinates are
    /// metres along the track and metres up the wall.
    Mesh wallMesh(TrackSide side) const;
    /// Points along the centre line, about `spacing` metres apart, for the route.
    std::vector<Vec3> routePoints(float spacing, float heightAboveRoad) const;
    /// The tightest radius of curvature along the centre line, in metres.
    float tightestRadius() const;

private:
    struct Attributes {
        float width;
        float bank;
        bool gap;
    };
    Attributes attributesAt(float distance) const;
    TrackFrame makeFrame(float distance) const;
    // A quad a-b over c-d; `flip` turns its front face to the other side.
    static void appendQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normalAB, Vec3 normalCD, bool flip);
    // How far along the track the cross-section after frame i lies: the last one closes the loop.
    float distanceAfter(std::size_t i) const;

    TrackLayout layout_;
    ClosedSpline spline_;
    std::vector<TrackFrame> frames_;
};

} // namespace hr
