/*
 * Turns a camera and a target size into the pixel viewport, matrices and frustum planes for one
 * frame. of() works in a fixed order: the viewport gives the aspect ratio, the aspect gives the
 * projection, and the planes come last because they are read from viewProjection. mayShow() then
 * tests spheres against those planes in world space.
 */
#include "engine/render/gl/CameraView.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace hr {

CameraView CameraView::of(const Camera& camera, int targetWidth, int targetHeight) {
    CameraView view;
    const Rect& area = camera.viewport;
    const auto toPixels = [](float fraction, int size) { return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(size))); };
    const int x0 = toPixels(area.min.x, targetWidth);
    const int y0 = toPixels(area.min.y, targetHeight);
    const int x1 = toPixels(area.min.x + area.size.x, targetWidth);
    const int y1 = toPixels(area.min.y + area.size.y, targetHeight);
    // Both edges are rounded, not the width, so neighbouring viewports meet without a gap: on 101
    // pixels, halves become 0..51 and 51..101.
    view.viewport = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    const float aspect = view.viewport.height > 0 ? static_cast<float>(view.viewport.width) / static_cast<float>(view.viewport.height) : 1.0f;
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix(aspect);
    view.viewProjection = view.projection * view.view;
    view.eye = camera.node().position();
    view.extractPlanes();
    return view;
}

void CameraView::extractPlanes() {
    // Rows of the clip matrix combine into the six planes (left, right, bottom, top, near, far).
    const Mat4& m = viewProjection;
    for (int plane = 0; plane < 6; ++plane) {
        const int row = plane / 2;
        const float sign = plane % 2 == 0 ? 1.0f : -1.0f;
        float p[4];
        for (int col = 0; col < 4; ++col) p[col] = m(3, col) + sign * m(row, col);
        const float norm = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // Unit normals make the plane value a world distance that mayShow() can compare with a
        // radius.
        for (int col = 0; col < 4; ++col) planes_[static_cast<std::size_t>(plane * 4 + col)] = norm > 0 ? p[col] / norm : 0;
    }
}

bool CameraView::mayShow(Vec3 centre, float radius) const {
    for (int plane = 0; plane < 6; ++plane) {
        const float* p = &planes_[static_cast<std::size_t>(plane * 4)];
        if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
    }
    // A sphere near a corner can pass while outside; that costs a draw but loses nothing.
    return true;
}

} // namespace hr
