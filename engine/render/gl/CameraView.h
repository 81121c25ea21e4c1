#pragma once
#include "engine/math/Mat4.h"

#include <array>

namespace hr {

class Camera;

/// A pixel rectangle of a target, origin bottom-left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// A camera's matrices for one frame on one target, and the frustum that culling tests.
struct CameraView {
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    Vec3 eye;
    PixelRect viewport;

    /// The view of a camera drawing into a target of that size (its viewport and live field of view applied).
    static CameraView of(const Camera& camera, int targetWidth, int targetHeight);

    /// False when a sphere lies wholly outside the frustum (beyond the far clip included).
    bool mayShow(Vec3 centre, float radius) const;

private:
    // Plane i: dot(xyz, p) + w >= 0 inside.
    std::array<float, 24> planes_{};
    void extractPlanes();
};

} // namespace hr
