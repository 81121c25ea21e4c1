#pragma once

namespace hr {

/// The font drawn when no TrueType file opens: 5x9 cells drawn by hand for the printable ASCII
/// characters, the baseline under row 6 and rows 7-8 for descenders.
class BitmapFont {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 9;
    /// Rows 0..kBaselineRow stand on the baseline; the rest hang below it.
    static constexpr int kBaselineRow = 6;
    /// Columns from one character's start to the next (one blank column between glyphs).
    static constexpr int kAdvance = 6;

    static bool hasGlyph(char32_t character) { return character >= 32 && character <= 126; }
    /// Whether the cell (column from the left, row from the top) of a glyph is ink.
    static bool ink(char32_t character, int column, int row);
};

} // namespace hr
