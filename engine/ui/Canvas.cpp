/*
 * Derives one scale for a canvas from the current screen size, and registers the canvas with the
 * UI system while it is active.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace hr {

float Canvas::scaleFactor() const {
    const Platform& platform = engine().platform();
    const float width = static_cast<float>(platform.screenWidth());
    const float height = static_cast<float>(platform.screenHeight());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1; // a broken setting: draw unscaled
    if (fitWholeReference) return std::min(width / referenceResolution.x, height / referenceResolution.y);
    // Blending logarithms lets opposite ratios cancel: width doubled and height halved give 1 and
    // -1, so at 0.5 the scale is exp2(0) = 1, where a plain average would give 1.25.
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    return std::exp2(lerp(logWidth, logHeight, matchWidthOrHeight));
}

void Canvas::onActivated() { engine().ui().addCanvas(*this); }

void Canvas::onDeactivated() { engine().ui().removeCanvas(*this); }

} // namespace hr
