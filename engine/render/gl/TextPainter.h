#pragma once
#include "engine/ui/Layout.h"

namespace hr {

class Text;
class UiDrawList;
class UiFont;

/// Lays a Text out exactly as the UI's hit test does (lines at '\n', each aligned on its own, the
/// block aligned as a whole) and adds its glyphs, run colours, sizes and link underlines.
class TextPainter {
public:
    explicit TextPainter(UiFont& font) : font_(font) {}
    void paint(const Text& text, const ScreenLayout& layout, UiDrawList& out);

private:
    UiFont& font_;
};

} // namespace hr
