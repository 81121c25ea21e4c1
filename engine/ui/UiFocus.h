#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

#include <span>
#include <vector>

namespace hr {

class Canvas;
class Engine;
class Node;
class Selectable;
class UiSystem;

/// Which way a focus move goes, on screen (up is up).
enum class FocusDirection { Up, Down, Left, Right };

/// Of the boxes, the one a focus at `from` moves to when pushed that way: only boxes whose centre
/// lies beyond from's edge on that side count; those in from's row (or column) come first. Among
/// those in line the nearest wins, a sideways offset counting half; among those out of line a
/// sideways offset counts twice. -1 when there is none.
int nearestInDirection(const Rect& from, FocusDirection direction, std::span<const Rect> boxes);

/// Menus without a pointer: the arrow keys or the pad's d-pad and stick move a focus between the
/// buttons a press could reach, Enter or the pad's A presses the focused one as a click does, and
/// Escape or the pad's B presses the screen's back button.
///
/// The focus is shown only once such a key is used, and hidden again by a touch or click. It goes
/// to the screen's first button (one marked `firstFocus`, else the first in drawing order)
/// when shown and whenever its button can no longer be reached (a panel opened over it, or closed).
/// Canvases that are not `navigable` (a race's controls) and sliders take no focus. A button that a
/// scroll area holds out of view can take it, and the area scrolls it into view when it does.
class UiFocus {
public:
    UiFocus(Engine& engine, UiSystem& ui);

    /// Reads this frame's keys and pad buttons; the engine calls it after routing the pointers.
    void navigate();
    /// The focused widget while the focus is shown, else null.
    const Node* shown() const;
    /// The focus moved, pressed or went back this frame, so whatever else reads those keys leaves them be.
    bool actedThisFrame() const { return acted_; }
    /// A widget waits for a key of its own (one to bind): the keyboard leaves the focus alone, the pad still moves it.
    void setKeysCaptured(bool captured) { keysCaptured_ = captured; }

private:
    void refocus();
    void move(FocusDirection direction);
    /// Fills candidates_ with the widgets that can take the focus, top-most canvas first.
    void collect();
    void collectUnder(Node& node);
    bool canTakeFocus(const Node& node);
    /// Whether a press at the widget's centre would reach it once its scroll area showed it.
    bool reachableOnceScrolled(const Node& node);
    /// Moves the focus there and scrolls every scroll area holding it so it shows.
    void focusOn(Node* node);
    Node* firstCandidate() const;
    Node* backButton() const;

    Engine& engine_;
    UiSystem& ui_;
    Ref<Node> focused_;
    bool visible_ = false;
    bool acted_ = false;
    bool keysCaptured_ = false;
    std::vector<Canvas*> canvases_;
    std::vector<Selectable*> candidates_;
    std::vector<Rect> boxes_;
};

} // namespace hr
