#pragma once
#include "engine/ui/Rect.h"

namespace hr {

class GlyphMetrics;
class RichText;

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// Where and how large a text is laid out on the screen.
struct TextBox {
    Rect rect;                  ///< screen pixels
    float fontSize = 0;         ///< the text's own size, canvas units
    float pixelsPerUnit = 1;
    TextAlignment alignment = TextAlignment::MiddleCenter;
};

/// Byte offset (into the plain text) of the character whose box holds the point, or -1.
/// Lines break at '\n' only; each line is aligned on its own, the block as a whole vertically.
int characterAt(const RichText& text, const TextBox& box, const GlyphMetrics& metrics, Vec2 point);

} // namespace hr
