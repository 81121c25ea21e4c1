#pragma once
#include "engine/ui/Layout.h"

namespace hr {

class Text;
class UiDrawList;
class UiFont;

/// Draws a Text from the same fitted layout the UI's hit test reads (each line aligned on its own,
/// the block as a whole): its glyphs, run colours, sizes and link underlines.
class TextPainter {
public:
    explicit TextPainter(UiFont& font) : font_(font) {}
    void paint(const Text& text, const ScreenLayout& layout, UiDrawList& out);

private:
    UiFont& font_;
};

} // namespace hr
