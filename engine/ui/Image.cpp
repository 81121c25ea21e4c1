/*
 * Limits the stored fill of an image.
 */
#include "engine/ui/Image.h"

#include "engine/math/MathUtil.h"

namespace hr {

// NaN fails the comparison, so it is stored as 0.
void Image::setFillAmount(float amount) { fillAmount_ = amount >= 0 ? clamp01(amount) : 0.0f; }

} // namespace hr
