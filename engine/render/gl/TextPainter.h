#pragma once
#include "engine/ui/Color.h"
#include "engine/ui/Layout.h"

namespace hr {

class Text;
struct TextBox;
struct TextLayout;
class UiDrawList;
class UiFont;

/// Draws a Text from the same fitted layout the UI's hit test reads (each line aligned on its own,
/// the block as a whole): its shadow, glyphs, run colours, sizes and link underlines.
class TextPainter {
public:
    explicit TextPainter(UiFont& font) : font_(font) {}
    void paint(const Text& text, const ScreenLayout& layout, UiDrawList& out);

private:
    /// The glyphs moved by offset (pixels), in one colour when onlyColor is set.
    void paintGlyphs(const Text& text, const TextBox& box, const TextLayout& lines, Vec2 offset, const Color* onlyColor,
                     UiDrawList& out);

    UiFont& font_;
};

} // namespace hr
