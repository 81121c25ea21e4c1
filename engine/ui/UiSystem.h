#pragma once
#include "engine/core/Ref.h"
#include "engine/input/Pointer.h"
#include "engine/ui/GlyphMetrics.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiFocus.h"

#include <cstdint>
#include <vector>

namespace hr {

class Canvas;
class Engine;
class Node;

/// Routes pointers to the widgets of the loaded canvases.
///
/// A press is hit-tested against the root canvases, highest sort order first (equal orders: the one
/// activated last first), and inside a canvas against its graphics in reverse drawing order; the
/// first graphic hit decides, and the nearest handler from it upwards keeps the press.
class UiSystem {
public:
    /// What lies under a screen position: the front-most graphic, and the node that takes a press
    /// there (null when that graphic has no handler above it: it blocks the press).
    struct Hit {
        Node* graphic = nullptr;
        Node* handler = nullptr;
    };

    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Hit-tests this frame's pointer events and delivers them; the engine calls it first in a frame.
    /// Events already delivered (by click) are not delivered twice.
    void routePointers();

    /// Presses and releases a pointer at the centre of a widget through the normal routing, so
    /// whatever lies on top of it takes the press instead. True when the widget, or the handler it
    /// belongs to, took both and so heard a click (whether a disabled button acts on it is its own
    /// affair); false when something else took it or the pointer is already held.
    bool click(Node& widget, int pointerId = 0);
    /// Presses and releases the widget's handlers at its centre as a click would, without a pointer
    /// (so nothing else hears a touch): how the focus presses a button.
    void activate(Node& handler);
    /// The arrow keys', Enter's, Escape's and the pad's part: moves the focus, presses, goes back.
    /// The engine calls it after routing the pointers.
    void navigate() { focus_.navigate(); }
    UiFocus& focus() { return focus_; }
    const UiFocus& focus() const { return focus_; }
    /// The root canvases, top-most first.
    const std::vector<Canvas*>& rootCanvases();
    /// How many of this frame's pointer actions were delivered already, before the frame (by click).
    std::size_t pointerActionsRouted() const;
    /// A press this frame landed on a control (a button, slider or toggle), which acts on it.
    bool controlPressedThisFrame() const;
    /// The centre of a node's box in screen pixels.
    Vec2 screenCentre(const Node& node) const;
    Hit hitTest(Vec2 screenPosition);

    const GlyphMetrics& glyphMetrics() const { return *metrics_; }
    /// Real glyph sizes from the renderer; null goes back to the monospace stand-in.
    void setGlyphMetrics(const GlyphMetrics* metrics);

    // Canvases enter and leave on their activation and deactivation.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    struct Press {
        int pointerId;
        Ref<Node> handler;
        Vec2 pressPosition;
    };

    void route(const PointerAction& action);
    void press(const PointerAction& action);
    void drag(const PointerAction& action);
    void release(const PointerAction& action);
    Press* findPress(int pointerId);
    void orderCanvases();
    Hit hitInCanvas(const Canvas& canvas, Vec2 point) const;

    Engine& engine_;
    MonospaceMetrics standInMetrics_;
    const GlyphMetrics* metrics_;
    std::vector<Ref<Canvas>> canvases_; // in activation order
    std::vector<Canvas*> ordered_;      // root canvases, top-most first; rebuilt for each hit test
    std::vector<Press> presses_;
    std::uint64_t routedFrame_ = 0;
    std::size_t routedActions_ = 0;
    Ref<Node> lastClicked_;
    std::uint64_t controlPressFrame_ = ~std::uint64_t{0};
    UiFocus focus_;
};

} // namespace hr
