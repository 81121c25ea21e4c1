/*
 * Walks each drawn canvas's node tree and turns its images, texts and line strips into quads in a
 * UiDrawList. paint stores the textures, output list and focused node in members that the
 * recursive visit and its helpers read, so those helpers rely on paint having set them. Layout and
 * clip are passed down the recursion instead: each child's layout is derived from its parent's,
 * and a scroll area narrows the clip for its descendants.
 */
#include "engine/render/gl/UiPainter.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/gl/UiSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineStrip.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

constexpr float kRoundedCornerUnits = 16;
// The focus: a cyan outline a little outside the widget and a fainter one further out, as a glow.
constexpr Color kFocusColor{0.098f, 0.902f, 1.0f, 1.0f};
constexpr Color kFocusGlowColor{0.098f, 0.902f, 1.0f, 0.35f};
constexpr float kFocusGapUnits = 6;
constexpr float kFocusGlowGapUnits = 12;
constexpr float kFocusCornerUnits = 28; // an outline an eighth of this thick

// Moves the lower-left corner out by the margin and adds it twice to the size, so the centre stays
// put: x 50, width 100 grown by 6 gives x 44, width 112.
Rect grown(const Rect& rect, Vec2 by) { return {rect.min - by, rect.size + by * 2}; }

PixelRect toPixels(const Rect& rect) {
    // Rounds outwards so partly covered edge pixels stay inside the clip: 10.4 to 20.2 becomes x
    // 10, width 11.
    const int x0 = static_cast<int>(std::floor(rect.min.x));
    const int y0 = static_cast<int>(std::floor(rect.min.y));
    const int x1 = static_cast<int>(std::ceil(rect.max().x));
    const int y1 = static_cast<int>(std::ceil(rect.max().y));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give a size of 0 rather than a negative one. That is still a
    // clip, unlike null, which means none.
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool clipsChildren(const Node& node) {
    const ScrollArea* area = node.getComponent<ScrollArea>();
    // A disabled scroll area stops clipping, and its children then show under the outer clip.
    return area && area->isActiveAndEnabled();
}

UiFill fillOf(const Image& image) {
    UiFill fill;
    // Other image types keep the default fill, which is the whole shape, whatever fill settings
    // the image carries.
    if (image.type != Image::Type::Filled) return fill;
    switch (image.fillMethod) {
    case Image::FillMethod::Horizontal: fill.method = UiFill::Method::Horizontal; break;
    case Image::FillMethod::Vertical: fill.method = UiFill::Method::Vertical; break;
    case Image::FillMethod::Radial360: fill.method = UiFill::Method::Radial; break;
    }
    fill.amount = image.fillAmount();
    fill.origin = image.fillOrigin;
    fill.clockwise = image.fillClockwise;
    return fill;
}

// The largest rectangle of the texture's shape that fits, centred.
Rect fitted(const Rect& rect, int width, int height) {
    // These cases would divide by zero below, so the rectangle is returned as it is.
    if (width <= 0 || height <= 0 || rect.size.y <= 0) return rect;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    Vec2 size = rect.size;
    // The side that is too long gets cut: a square texture in a 200 by 100 rectangle becomes 100
    // by 100, with 50 free on either side.
    if (size.x / size.y > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    return {rect.centre() - size * 0.5f, size};
}

} // namespace

void UiPainter::paint(const std::vector<const Canvas*>& canvases, const SpriteTextures& textures, UiDrawList& out,
                      const Node* focused) {
    textures_ = &textures;
    out_ = &out;
    focused_ = focused;
    // A canvas covers the screen whatever its own box says, as in the hit test.
    for (const Canvas* canvas : canvases) {
        if (canvas->drawn) visit(canvas->node(), canvasLayout(*canvas), nullptr);
    }
    // Leaves the list unclipped, so quads the caller adds next do not inherit the last node's
    // clip.
    out.setClip(nullptr);
}

void UiPainter::visit(const Node& node, const ScreenLayout& layout, const PixelRect* clip) {
    // Set again for each node because an earlier sibling's subtree may have left its own clip in
    // the list.
    out_->setClip(clip);
    for (const auto& component : node.components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) paintImage(*image, layout);
        else if (const auto* text = dynamic_cast<const Text*>(component.get())) text_.paint(*text, layout, *out_);
        else if (const auto* line = dynamic_cast<const LineStrip*>(component.get())) paintLine(*line, layout);
    }
    // Lives in this call's stack frame, which outlasts the visits to the children that receive its
    // address.
    PixelRect childClip;
    const PixelRect* passedClip = clip;
    if (clipsChildren(node)) {
        // Computed after the node's own components are painted, so a scroll area's background
        // keeps the outer clip. Intersecting means a nested area can never show more than the one
        // around it.
        childClip = clip ? intersect(*clip, toPixels(layout.rect)) : toPixels(layout.rect);
        passedClip = &childClip;
    }
    for (const auto& child : node.children()) {
        if (child->activeInHierarchy()) visit(*child, childLayout(layout, *child), passedClip);
    }
    // Painted after the children so the outline lies over the whole subtree. The node's own clip
    // is put back first, which lets the outline reach outside a focused scroll area.
    if (&node == focused_) {
        out_->setClip(clip);
        paintFocus(layout);
    }
}

void UiPainter::paintFocus(const ScreenLayout& layout) {
    const Vec2 unit = layout.pixelsPerUnit;
    const float radius = kFocusCornerUnits * unit.y;
    // The fainter frame goes first so the sharp one lies on top. Its radius is half as large
    // again, 42 units against 28, to suit its wider margin.
    out_->addShape(grown(layout.rect, unit * kFocusGlowGapUnits), kFocusGlowColor, UiShape::Frame, radius * 1.5f);
    out_->addShape(grown(layout.rect, unit * kFocusGapUnits), kFocusColor, UiShape::Frame, radius);
}

void UiPainter::paintImage(const Image& image, const ScreenLayout& layout) {
    const Color color = image.drawnColor();
    if (color.a <= 0) return; // an invisible touch area costs the software renderer a full-screen pass
    const Rect& rect = layout.rect;
    const float shorter = std::min(rect.size.x, rect.size.y);
    const std::string_view sprite = image.sprite;
    const UiFill fill = fillOf(image);
    if (sprite.empty()) {
        out_->addShape(rect, color, UiShape::Box, 0, fill);
    } else if (sprite == sprites::kRounded) {
        // Half the shorter side is the most a corner can take: at 2 pixels per unit the radius
        // would be 32, but a box 40 pixels high gets 20.
        const float radius = std::min(kRoundedCornerUnits * layout.pixelsPerUnit.y, shorter * 0.5f);
        out_->addShape(rect, color, UiShape::Rounded, radius, fill);
    } else if (sprite == sprites::kFrame) {
        const float radius = std::min(kRoundedCornerUnits * layout.pixelsPerUnit.y, shorter * 0.5f);
        out_->addShape(rect, color, UiShape::Frame, radius, fill);
    } else if (sprite == sprites::kPill) {
        out_->addShape(rect, color, UiShape::Rounded, shorter * 0.5f, fill);
    } else if (sprite == sprites::kCircle) {
        out_->addShape(rect, color, UiShape::Ellipse, 0, fill);
    } else if (sprite == sprites::kRing) {
        // At least one pixel thick, since an eighth of a 6 pixel icon would be only 0.75.
        out_->addShape(rect, color, UiShape::Ring, std::max(1.0f, shorter / 8), fill);
    } else if (sprite == sprites::kGlow) {
        out_->addShape(rect, color, UiShape::Glow, 0, fill);
    } else if (SpriteTextures::Texture texture; textures_->find(sprite, texture)) {
        out_->addTexture(image.preserveAspect ? fitted(rect, texture.width, texture.height) : rect, color, texture.id);
    } else {
        warnUnknownSprite(sprite);
        out_->addShape(rect, color, UiShape::Box, 0, fill);
    }
}

void UiPainter::paintLine(const LineStrip& line, const ScreenLayout& layout) {
    const std::size_t count = line.points.size();
    if (count < 2) return;
    const Rect& rect = layout.rect;
    // Points are fractions of the node's rectangle, so (0.5, 0.5) is its centre.
    const auto onScreen = [&rect](Vec2 point) { return rect.min + Vec2{point.x * rect.size.x, point.y * rect.size.y}; };
    const float thickness = line.thickness * layout.pixelsPerUnit.y;
    const Color color = line.drawnColor();
    // Closing needs more than two points, or the one segment would be drawn twice. Four closed
    // points give four segments, and the remainder below joins point 3 back to point 0.
    const std::size_t segments = line.closed && count > 2 ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        out_->addSegment(onScreen(line.points[i]), onScreen(line.points[(i + 1) % count]), thickness, color);
    }
}

void UiPainter::warnUnknownSprite(std::string_view name) {
    // Painting repeats every frame, so each name is remembered and logged once in the painter's
    // lifetime.
    if (std::find(unknownSprites_.begin(), unknownSprites_.end(), name) != unknownSprites_.end()) return;
    unknownSprites_.emplace_back(name);
    Log::warn("Sprite \"{}\" is neither a shape nor a render texture; drawn as a plain box", name);
}

} // namespace hr
