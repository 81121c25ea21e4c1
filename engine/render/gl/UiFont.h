#pragma once
#include "engine/render/gl/FontFace.h"
#include "engine/render/gl/FontFiles.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/ui/GlyphMetrics.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace hr {

/// A glyph ready to draw: its corners relative to the pen on the baseline (pixels, y up) and its
/// place in the atlas (0..1, v down). Blank glyphs (spaces) have no area.
struct GlyphQuad {
    float left = 0, bottom = 0, right = 0, top = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool blank() const { return right <= left || top <= bottom; }
};

/// The UI's text faces (regular and bold) and the atlas their glyphs are baked into. It is the
/// GlyphMetrics the UI lays out and hit-tests with, so what is drawn and what is clicked agree.
///
/// Glyphs are baked at steps of an eighth of an octave and drawn scaled down from the next step
/// up (never more than 9 % smaller), so text stays crisp at any window size without a bake per size.
class UiFont final : public GlyphMetrics {
public:
    explicit UiFont(const FontFiles& files);

    float advance(char32_t character, float pixelSize, bool bold) const override;
    float lineHeight(float pixelSize) const override;
    /// From the top of a line box down to its baseline.
    float baselineDrop(float pixelSize) const;
    float descent(float pixelSize) const;

    /// The glyph at a size, baked on first use; blank when the atlas has no room left this frame.
    GlyphQuad glyph(char32_t character, float pixelSize, bool bold);

    GlyphAtlas& atlas() { return atlas_; }
    /// True when no TrueType file opened and the built-in bitmap font draws the text.
    bool builtIn() const { return builtIn_; }
    /// Starts a frame: an atlas that ran full during the last one is cleared to bake afresh.
    void beginFrame();

private:
    struct Baked {
        GlyphQuad quad; // at the bake size
        float bakeSize;
    };
    /// A place in the table of baked glyphs; key 0 is free (no drawn character's key is 0).
    struct Slot {
        std::uint64_t key = 0;
        Baked baked{};
    };

    /// Bold text falls back to the regular face when there is no bold file.
    const FontFace& face(bool bold) const { return bold && bold_ ? *bold_ : *regular_; }
    char32_t shown(char32_t character, bool bold) const;
    Baked bake(char32_t character, int step, bool bold);
    /// The slot holding key, or the free one where it would go.
    Slot& slotFor(std::uint64_t key);

    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
    bool builtIn_ = false;
    GlyphAtlas atlas_;
    // Open addressing in storage made once, so baking a glyph mid-race allocates nothing.
    std::vector<Slot> baked_;
    std::size_t bakedCount_ = 0;
    bool overflowed_ = false;
};

} // namespace hr
