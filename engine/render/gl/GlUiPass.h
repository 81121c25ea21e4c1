#pragma once
#include "engine/render/gl/GlProgram.h"

namespace hr {

class GlyphAtlas;
class UiDrawList;

/// Draws a UiDrawList over the frame: one upload of its quads, one draw per batch, the glyph
/// atlas kept on the GPU and written only where glyphs were added.
class GlUiPass {
public:
    GlUiPass();
    /// Returns the number of draw calls made.
    int draw(const UiDrawList& list, GlyphAtlas& atlas, int screenWidth, int screenHeight);

private:
    void refreshAtlas(GlyphAtlas& atlas);
    void ensureCapacity(int quads);

    GlProgram program_;
    GLint screen_;
    GlObject vertexArray_;
    GlObject vertices_;
    GlObject indices_;
    GlObject atlasTexture_;
    int quadCapacity_ = 0;
    int atlasSize_ = 0;
};

} // namespace hr
