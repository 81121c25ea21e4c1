/*
 * Checks that text is drawn where hit testing looks for it, and that UiFont copes with missing
 * characters, different sizes and a full atlas. One UiFont serves the painter, the layout and the
 * hit test, so a disagreement between them shows as a wrong character offset. The first two tests
 * run with the system's font files and again with the built-in font; the last two use only what
 * `findUiFonts` returns.
 */
#include "content/art/FontLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/gl/TextPainter.h"
#include "engine/render/gl/UiDrawList.h"
#include "engine/render/gl/UiFont.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hr {
namespace {

struct FontCase {
    const char* name;
    FontFiles files;
};

// An empty FontFiles makes UiFont fall back to its built-in font, so that path is tested even on a
// machine with fonts installed.
std::vector<FontCase> fontCases() { return {{"system font", findUiFonts()}, {"built-in font", FontFiles{}}}; }

// Character offsets of the plain text that draw something, in drawing order.
std::vector<int> inkedOffsets(const std::string& plain) {
    std::vector<int> offsets;
    for (int i = 0; i < static_cast<int>(plain.size()); ++i) {
        const unsigned char c = static_cast<unsigned char>(plain[static_cast<std::size_t>(i)]);
        // Blanks and control characters leave no ink. Bytes of the form 10xxxxxx continue a UTF-8
        // character, so a two-byte character at offset 4 yields 4 and not 5 as well, matching one
        // quad per character.
        if (c > ' ' && (c & 0xC0) != 0x80) offsets.push_back(i);
    }
    return offsets;
}

TEST(UiFontTest, GlyphsAreDrawnWhereTheHitTestFindsThem) {
    for (const FontCase& font : fontCases()) {
        Engine engine;
        engine.platform().setScreenSize(1280, 720);
        UiFont uiFont(font.files);
        // The engine keeps a pointer to this local font, which is destroyed before the engine
        // because it is declared after it. The pointer is therefore cleared at the end of each
        // round.
        engine.ui().setGlyphMetrics(&uiFont);
        Node& canvas = engine.scenes().createEmpty("Ui").createRoot("Canvas");
        canvas.addComponent<Canvas>();
        Node& label = canvas.addChild("Label");
        auto& box = label.addComponent<RectTransform>();
        box.sizeDelta = {1400, 400};
        Text& text = label.addComponent<Text>();
        text.fontSize = 60;
        // Bold, a larger size, italics, a line break and a link each change the pen's path or the
        // offsets, since tags count in the source but not in the plain text.
        text.setText("Lap <b>2</b>/3 <size=90>Wide</size>\n<i>second line</i> <link=go>go!</link>");
        // As set, then wrapped into a narrow box, then shrunk into a short one.
        const struct {
            TextAlignment alignment;
            Vec2 size;
            bool wrap;
            const char* name;
        } alignments[] = {{TextAlignment::UpperLeft, {1400, 400}, false, "upper left"},
                          {TextAlignment::MiddleCenter, {1400, 400}, false, "centre"},
                          {TextAlignment::LowerRight, {1400, 400}, false, "lower right"},
                          {TextAlignment::MiddleCenter, {420, 400}, true, "centre, wrapped"},
                          {TextAlignment::UpperRight, {1400, 90}, false, "upper right, shrunk"}};
        for (const auto& alignment : alignments) {
            text.alignment = alignment.alignment;
            text.wordWrap = alignment.wrap;
            box.sizeDelta = alignment.size;
            // Taken after the new size is set, because the painter and the hit test below must
            // both work from the same rectangle.
            const ScreenLayout layout = screenLayout(label);
            UiDrawList drawn;
            TextPainter(uiFont).paint(text, layout, drawn);

            std::vector<const UiVertex*> glyphs; // lower-left corner of each glyph quad
            // Each quad takes four vertices in a row, the first its lower-left corner and the
            // fourth its upper-right. Quads of other shapes are passed over, as they stand for no
            // character.
            for (std::size_t v = 0; v < drawn.vertices().size(); v += 4) {
                if (drawn.vertices()[v].shape == static_cast<float>(UiShape::Glyph)) glyphs.push_back(&drawn.vertices()[v]);
            }
            const std::vector<int> offsets = inkedOffsets(text.parsed().plainText());
            // The loop pairs glyphs with offsets by index, so a differing count has to stop the
            // test here.
            ASSERT_EQ(glyphs.size(), offsets.size()) << font.name << ", " << alignment.name;
            const TextBox textBox = text.box(layout);
            const TextLayout& laidOut = text.laidOut(textBox, uiFont);
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                const UiVertex& lowerLeft = *glyphs[i];
                const UiVertex& upperRight = *(glyphs[i] + 3);
                const Vec2 centre{(lowerLeft.x + upperRight.x) / 2, (lowerLeft.y + upperRight.y) / 2};
                constexpr float kRounding = 4; // whole-pixel snapping, and ink that overhangs its pen (a W's bearing)
                EXPECT_TRUE(lowerLeft.x >= layout.rect.min.x - kRounding && upperRight.x <= layout.rect.max().x + kRounding &&
                            lowerLeft.y >= layout.rect.min.y - kRounding && upperRight.y <= layout.rect.max().y + kRounding)
                    << font.name << ", " << alignment.name << ": glyph " << i << " spills out of its box";
                // The middle of a quad is clear of its neighbours' edges, so the hit test must
                // name exactly the character that was drawn there.
                EXPECT_EQ(characterAt(text.parsed(), textBox, laidOut, uiFont, centre), offsets[i])
                    << font.name << ", " << alignment.name << ", glyph " << i;
            }
        }
        engine.ui().setGlyphMetrics(nullptr);
    }
}

TEST(UiFontTest, MissingCharactersStandInAsQuestionMarks) {
    for (const FontCase& font : fontCases()) {
        UiFont uiFont(font.files);
        EXPECT_EQ(uiFont.advance(U'\u4E2D', 40, false), uiFont.advance(U'?', 40, false)) << font.name;
        EXPECT_EQ(uiFont.advance(U'\t', 40, false), uiFont.advance(U' ', 40, false)) << font.name;
        EXPECT_FALSE(uiFont.glyph(U'\u4E2D', 40, false).blank()) << font.name;
        EXPECT_TRUE(uiFont.glyph(U' ', 40, false).blank()) << font.name;
        EXPECT_GT(uiFont.advance(U'W', 40, false), uiFont.advance(U'W', 20, false)) << font.name;
    }
}

TEST(UiFontTest, GlyphsScaleWithTheirSizeFromTheNearestBake) {
    UiFont font(findUiFonts());
    const GlyphQuad small = font.glyph(U'H', 30, false);
    const GlyphQuad large = font.glyph(U'H', 90, false);
    const float smallHeight = small.top - small.bottom;
    const float largeHeight = large.top - large.bottom;
    // 90 / 30 gives a ratio of 3; the slack of 0.15 leaves room for rounding and for the two sizes
    // coming from different bakes. The height at size 30 must then fall between 15 and 27, with
    // about 21 expected.
    EXPECT_NEAR(largeHeight / smallHeight, 3.0f, 0.15f);
    EXPECT_GT(smallHeight, 30 * 0.5f) << "a capital stands about seven tenths of the em";
    EXPECT_LT(smallHeight, 30 * 0.9f);
}

TEST(UiFontTest, AFullAtlasStartsOverOnTheNextFrame) {
    UiFont font(findUiFonts());
    int blanks = 0;
    // Five sizes from 200 to 248, with 94 characters each, ask for 470 large glyphs within one
    // frame. None of these characters is a space, so a blank answer means that the atlas had no
    // room left.
    for (float size = 200; size < 256; size += 12) {
        for (char32_t c = U'!'; c <= U'~'; ++c) blanks += font.glyph(c, size, false).blank() ? 1 : 0;
    }
    ASSERT_GT(blanks, 0) << "that many large glyphs fill the atlas";
    // Room is made only at a frame's start, when no quad of the current frame points into the
    // atlas yet. A large and a small glyph must then both fit again.
    font.beginFrame();
    EXPECT_FALSE(font.glyph(U'A', 250, false).blank());
    EXPECT_FALSE(font.glyph(U'A', 20, true).blank());
}

} // namespace
} // namespace hr
