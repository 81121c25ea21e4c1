/*
 * Derives a camera's layer test, aspect and matrices from its settings and node; projectionMatrix
 * takes the aspect of the drawn area and widens the vertical angle on narrow shapes.
 */
#include "engine/render/Camera.h"

#include "engine/core/Node.h"
#include "engine/math/MathUtil.h"

#include <cmath>

namespace hr {

bool Camera::rendersLayer(int layer) const {
    if (layer < 0 || layer > 31) return false;
    return (cullingMask >> layer) & 1u;
}

float Camera::aspect(int screenWidth, int screenHeight) const {
    const float width = static_cast<float>(targetTexture ? targetTexture->width : screenWidth) * viewport.size.x;
    const float height = static_cast<float>(targetTexture ? targetTexture->height : screenHeight) * viewport.size.y;
    // An area without height counts as square, which avoids dividing by zero.
    return height > 0 ? width / height : 1.0f;
}

Mat4 Camera::viewMatrix() const {
    const Vec3 eye = node().position();
    const Quat rotation = node().rotation();
    return Mat4::lookAt(eye, eye + forwardAxis(rotation), upAxis(rotation));
}

float Camera::verticalFieldOfView(float aspect) const {
    if (aspect <= 0 || aspect >= keepsWidthBelowAspect) return fieldOfView;
    // Half the height grows as the shape narrows: with 60 degrees kept below 1.6, an aspect of 0.8
    // doubles tan(30) to about 1.155, giving roughly 98 degrees.
    const float halfHeight = std::tan(fieldOfView * kDegToRad / 2) * keepsWidthBelowAspect / aspect;
    return 2 * std::atan(halfHeight) * kRadToDeg;
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return Mat4::perspective(verticalFieldOfView(aspect), aspect, nearClip, farClip);
}

} // namespace hr
