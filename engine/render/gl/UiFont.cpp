/*
 * Turns a character and pixel size into a textured quad, baking each glyph once per size step.
 * glyph looks the step's key up in a hash table, calls bake on a miss, and scales the stored quad
 * to the size asked for. Running out of atlas or table room only sets overflowed_, so quads
 * already handed out stay valid for the frame. beginFrame then empties atlas and table together,
 * since the stored quads hold atlas coordinates.
 */
#include "engine/render/gl/UiFont.h"

#include "engine/core/Log.h"
#include "engine/render/gl/BitmapFace.h"
#include "engine/render/gl/TrueTypeFace.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

constexpr int kStepsPerOctave = 8;
constexpr int kSmallestStep = 21; // about 6 px
constexpr int kLargestStep = 64;  // 256 px; larger text is scaled up from there
// Power of two; the table counts as full (and starts over, as a full atlas does) at three quarters.
constexpr std::size_t kBakedSlots = 4096;
constexpr std::size_t kMostBaked = kBakedSlots / 4 * 3;

int bakeStep(float pixelSize) {
    // 24 px gives 36.7, so step 37, baked at about 24.7 px. The small subtraction keeps an exact
    // step such as 32 px (40) from rounding up to 41.
    const int step = static_cast<int>(std::ceil(kStepsPerOctave * std::log2(std::max(pixelSize, 1.0f)) - 1e-4f));
    return std::clamp(step, kSmallestStep, kLargestStep);
}

float stepSize(int step) { return std::exp2(static_cast<float>(step) / kStepsPerOctave); }

// Bold takes bit 0, the step bits 1 to 7 (at most 64, so it fits) and the character the rest. The
// step is never below 21, so no key is 0, the mark of a free slot.
std::uint64_t bakeKey(char32_t character, int step, bool bold) {
    return (static_cast<std::uint64_t>(character) << 8) | (static_cast<std::uint64_t>(step) << 1) | (bold ? 1u : 0u);
}

std::unique_ptr<FontFace> openFace(const std::filesystem::path& file) {
    if (file.empty()) return nullptr;
    return TrueTypeFace::open(file);
}

} // namespace

UiFont::UiFont(const FontFiles& files) : regular_(openFace(files.regular)), bold_(openFace(files.bold)) {
    // Both faces are replaced, even if the bold file opened, so the styles match. From here on
    // regular_ is never null, which face() and the line metrics rely on.
    if (!regular_) {
        Log::warn("UI text uses the built-in bitmap font (no TrueType font opened)");
        regular_ = std::make_unique<BitmapFace>(false);
        bold_ = std::make_unique<BitmapFace>(true);
        builtIn_ = true;
    }
    baked_.resize(kBakedSlots);
}

// Probing ends because glyph stops inserting at three quarters full, so a free slot remains. The
// shift by 52 leaves 12 bits, exactly 4096 slots; change the two together.
UiFont::Slot& UiFont::slotFor(std::uint64_t key) {
    // Fibonacci hashing spreads the keys' low bits (character, size step) over the table.
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 52) & (kBakedSlots - 1);
    while (baked_[i].key != 0 && baked_[i].key != key) i = (i + 1) & (kBakedSlots - 1);
    return baked_[i];
}

char32_t UiFont::shown(char32_t character, bool bold) const {
    if (character < 32) return ' ';
    return face(bold).hasGlyph(character) ? character : U'?';
}

float UiFont::advance(char32_t character, float pixelSize, bool bold) const {
    // Measures the same substitute that glyph draws, at the exact size rather than the baked step.
    return face(bold).advance(shown(character, bold), pixelSize);
}

float UiFont::lineHeight(float pixelSize) const {
    return regular_->ascent(pixelSize) + regular_->descent(pixelSize) + regular_->lineGap(pixelSize);
}

float UiFont::baselineDrop(float pixelSize) const { return regular_->lineGap(pixelSize) * 0.5f + regular_->ascent(pixelSize); }

float UiFont::descent(float pixelSize) const { return regular_->descent(pixelSize); }

void UiFont::beginFrame() {
    if (!overflowed_) return;
    Log::info("UI glyph atlas was full; baking the glyphs in use afresh");
    atlas_.clear();
    std::fill(baked_.begin(), baked_.end(), Slot{});
    bakedCount_ = 0;
    overflowed_ = false;
}

UiFont::Baked UiFont::bake(char32_t character, int step, bool bold) {
    const float size = stepSize(step);
    const FontFace& from = face(bold);
    const GlyphBox box = from.box(character, size);
    Baked baked{{}, size};
    // A glyph without pixels is a valid result, and glyph can store it like any other.
    if (box.width <= 0 || box.height <= 0) return baked;
    GlyphAtlas::Placement placed;
    if (!atlas_.allocate(box.width, box.height, placed)) {
        overflowed_ = true;
        return baked;
    }
    // The pixels must be written before the next allocate, which may move the staging memory.
    from.rasterize(character, size, box, placed.pixels, placed.stride);
    const int x = placed.x, y = placed.y;
    const float texel = 1.0f / static_cast<float>(atlas_.size());
    baked.quad.left = box.left;
    // Only the width is oversampled: 20 texels at an oversample of 2 cover 10 pixels. The box's
    // top is negated because the quad's y runs up.
    baked.quad.right = box.left + static_cast<float>(box.width) / static_cast<float>(box.oversample);
    baked.quad.top = -box.top;
    baked.quad.bottom = -box.top - static_cast<float>(box.height);
    baked.quad.u0 = static_cast<float>(x) * texel;
    baked.quad.v0 = static_cast<float>(y) * texel;
    baked.quad.u1 = static_cast<float>(x + box.width) * texel;
    baked.quad.v1 = static_cast<float>(y + box.height) * texel;
    return baked;
}

GlyphQuad UiFont::glyph(char32_t character, float pixelSize, bool bold) {
    const char32_t drawn = shown(character, bold);
    if (drawn == ' ' || pixelSize <= 0) return {};
    const int step = bakeStep(pixelSize);
    const std::uint64_t key = bakeKey(drawn, step, bold);
    Slot& slot = slotFor(key);
    if (slot.key == 0) {
        if (bakedCount_ >= kMostBaked) {
            overflowed_ = true; // starts over next frame, as a full atlas does
            return {};
        }
        const Baked fresh = bake(drawn, step, bold);
        // Storing this blank would hide the glyph until the table is next emptied. A smaller glyph
        // that still fits after an overflow is stored as usual.
        if (overflowed_ && fresh.quad.blank()) return {}; // tried again once the atlas is cleared
        slot = {key, fresh};
        ++bakedCount_;
    }
    const Baked& baked = slot.baked;
    // Below 1 for sizes between steps, above 1 past 256 px: 512 px text doubles the quad. Atlas
    // coordinates stay as baked.
    const float k = pixelSize / baked.bakeSize;
    GlyphQuad quad = baked.quad;
    quad.left *= k;
    quad.right *= k;
    quad.top *= k;
    quad.bottom *= k;
    return quad;
}

} // namespace hr
