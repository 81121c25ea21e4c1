#pragma once
#include "engine/render/gl/TextPainter.h"
#include "engine/render/gl/UiDrawList.h"
#include "engine/ui/Layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Canvas;
class Image;
class LineStrip;
class Node;
class UiFont;

/// Finds the texture a sprite name stands for (a render texture, by its name).
class SpriteTextures {
public:
    struct Texture {
        unsigned id = 0;
        int width = 0;
        int height = 0;
    };
    virtual ~SpriteTextures() = default;
    /// False when no texture has that name.
    virtual bool find(std::string_view name, Texture& found) const = 0;
};

/// Turns the canvases into quads: each canvas in sort order, its nodes parent first and children in
/// order (the order the UI hit-tests in reverse), images, texts and line strips as they are, scroll areas
/// clipping what lies under them; the keyboard's or pad's focus as a cyan outline over its widget.
class UiPainter {
public:
    explicit UiPainter(UiFont& font) : text_(font) {}

    /// `focused` is the widget the focus shows on, or null.
    void paint(const std::vector<const Canvas*>& canvases, const SpriteTextures& textures, UiDrawList& out,
               const Node* focused = nullptr);

private:
    /// Paints an active node laid out at layout, then its active children.
    void visit(const Node& node, const ScreenLayout& layout, const PixelRect* clip);
    void paintImage(const Image& image, const ScreenLayout& layout);
    void paintLine(const LineStrip& line, const ScreenLayout& layout);
    void paintFocus(const ScreenLayout& layout);
    void warnUnknownSprite(std::string_view name);

    TextPainter text_;
    const SpriteTextures* textures_ = nullptr;
    UiDrawList* out_ = nullptr;
    const Node* focused_ = nullptr;
    std::vector<std::string> unknownSprites_;
};

} // namespace hr
