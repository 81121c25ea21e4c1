/*
 * Scales both sizes straight from the font size, ignoring character and weight.
 */
#include "engine/ui/GlyphMetrics.h"

namespace hr {

float MonospaceMetrics::advance(char32_t, float pixelSize, bool) const { return 0.55f * pixelSize; }

float MonospaceMetrics::lineHeight(float pixelSize) const { return 1.2f * pixelSize; }

} // namespace hr
