#include "engine/ui/UiFocus.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace hr {
namespace {

// Room for the buttons of the busiest screen and for every canvas, so moving the focus allocates nothing.
constexpr std::size_t kCandidateCapacity = 64;
constexpr std::size_t kCanvasCapacity = 16;
// A box whose centre lies less than this beyond the edge is in the same row (or column).
constexpr float kSameLine = 1;

struct Way {
    Vec2 along;
    FocusDirection direction;
    std::string_view key;
    PadButton dpad;
    PadButton stick;
};

constexpr Way kWays[] = {
    {{0, 1}, FocusDirection::Up, "Up", PadButton::DpadUp, PadButton::StickUp},
    {{0, -1}, FocusDirection::Down, "Down", PadButton::DpadDown, PadButton::StickDown},
    {{-1, 0}, FocusDirection::Left, "Left", PadButton::DpadLeft, PadButton::StickLeft},
    {{1, 0}, FocusDirection::Right, "Right", PadButton::DpadRight, PadButton::StickRight},
};

std::optional<FocusDirection> pushedDirection(const Input& input, bool keys) {
    for (const Way& way : kWays) {
        if ((keys && input.keyDown(way.key)) || input.pads().anyPressed(padButtons({way.dpad, way.stick}))) return way.direction;
    }
    return std::nullopt;
}

Vec2 unitOf(FocusDirection direction) { return kWays[static_cast<int>(direction)].along; }

// Whether the boxes share some of their extent across the direction (the same row for a move
// left or right, the same column for a move up or down).
bool inLine(const Rect& a, const Rect& b, Vec2 across) {
    const auto span = [across](const Rect& rect) {
        const float one = dot(rect.min, across), other = dot(rect.max(), across);
        return std::pair{std::min(one, other), std::max(one, other)};
    };
    const auto [lowA, highA] = span(a);
    const auto [lowB, highB] = span(b);
    return std::min(highA, highB) > std::max(lowA, lowB);
}

// The item of the area's list that holds the widget (a card around a button), else the widget.
const Node& itemHolding(const Node& widget, const ScrollArea& area) {
    for (const Node* at = &widget; at && at->parent(); at = at->parent()) {
        if (at->parent() == &area.content->node()) return *at;
    }
    return widget;
}

} // namespace

int nearestInDirection(const Rect& from, FocusDirection direction, std::span<const Rect> boxes) {
    const Vec2 along = unitOf(direction);
    const Vec2 across{along.y, -along.x};
    const Vec2 centre = from.centre();
    const float halfExtent = std::abs(dot(from.size * 0.5f, along));
    int best = -1;
    bool bestInLine = false;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Vec2 offset = boxes[i].centre() - centre;
        const float ahead = dot(offset, along);
        if (ahead - halfExtent < kSameLine) continue;
        const bool lined = inLine(from, boxes[i], across);
        // In line, the next row (or column) matters most; out of line, staying near the line does.
        const float score = ahead + (lined ? 0.5f : 2.0f) * std::abs(dot(offset, across));
        if ((lined && !bestInLine) || (lined == bestInLine && score < bestScore)) {
            bestInLine = lined;
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

UiFocus::UiFocus(Engine& engine, UiSystem& ui) : engine_(engine), ui_(ui) {
    candidates_.reserve(kCandidateCapacity);
    boxes_.reserve(kCandidateCapacity);
    canvases_.reserve(kCanvasCapacity);
}

const Node* UiFocus::shown() const { return visible_ ? focused_.get() : nullptr; }

void UiFocus::navigate() {
    const Input& input = engine_.input();
    acted_ = false;
    if (input.anyPointerPressed()) visible_ = false;
    const bool keys = !keysCaptured_;
    if ((keys && input.keyDown("Escape")) || input.pads().pressed(PadButton::B)) {
        collect();
        if (Node* back = backButton()) {
            acted_ = true;
            ui_.activate(*back);
        }
        return;
    }
    const std::optional<FocusDirection> direction = pushedDirection(input, keys);
    const bool press = (keys && input.keyDown("Return")) || input.pads().pressed(PadButton::A);
    if (!direction && !press) {
        if (visible_ && !(focused_ && canTakeFocus(*focused_))) refocus();
        return;
    }
    if (!visible_ || !focused_ || !canTakeFocus(*focused_)) {
        // The first press only shows where the focus is.
        refocus();
        visible_ = true;
        acted_ = focused_ != nullptr;
        return;
    }
    acted_ = true;
    if (direction) move(*direction);
    else ui_.activate(*focused_);
}

void UiFocus::refocus() {
    collect();
    focusOn(firstCandidate());
}

void UiFocus::focusOn(Node* node) {
    focused_ = node;
    if (!node) return;
    // The innermost area first, so an outer one then shows the box where the inner one put it; the
    // whole item first, then the widget itself in case the item is larger than the viewport.
    for (Node* at = node->parent(); at; at = at->parent()) {
        auto* area = at->getComponent<ScrollArea>();
        if (!area || !area->isActiveAndEnabled() || !area->content) continue;
        area->scrollToShow(screenLayout(itemHolding(*node, *area)).rect);
        area->scrollToShow(screenLayout(*node).rect);
    }
}

void UiFocus::move(FocusDirection direction) {
    collect();
    boxes_.clear();
    for (const Selectable* candidate : candidates_) boxes_.push_back(screenLayout(candidate->node()).rect);
    const int next = nearestInDirection(screenLayout(*focused_).rect, direction, boxes_);
    if (next >= 0) focusOn(&candidates_[static_cast<std::size_t>(next)]->node());
}

// In drawing order, the lowest canvas first: a screen's own buttons come before the bars and
// notices drawn over it, and a panel opened over everything leaves only its own reachable.
void UiFocus::collect() {
    candidates_.clear();
    canvases_.assign(ui_.rootCanvases().rbegin(), ui_.rootCanvases().rend()); // hit tests reorder the original
    for (Canvas* canvas : canvases_) {
        if (canvas->navigable && canvas->drawn) collectUnder(canvas->node());
    }
}

void UiFocus::collectUnder(Node& node) {
    if (!node.activeInHierarchy()) return;
    if (candidates_.size() < candidates_.capacity() && canTakeFocus(node)) candidates_.push_back(node.getComponent<Selectable>());
    for (std::size_t i = 0; i < node.childCount(); ++i) collectUnder(node.child(i));
}

// An interactable widget that a press at its centre would reach.
bool UiFocus::canTakeFocus(const Node& node) {
    const auto* selectable = node.getComponent<Selectable>();
    if (!selectable || !selectable->isActiveAndEnabled() || !selectable->interactable() || !selectable->takesFocus()) return false;
    return ui_.hitTest(ui_.screenCentre(node)).handler == &node || reachableOnceScrolled(node);
}

// Tried by scrolling there and back, so whatever covers the area's viewport covers its content too.
bool UiFocus::reachableOnceScrolled(const Node& node) {
    const Node* parent = node.parent();
    ScrollArea* area = parent ? parent->getComponentInParent<ScrollArea>() : nullptr;
    if (!area || !area->isActiveAndEnabled() || !area->content) return false;
    RectTransform& content = *area->content;
    const Vec2 kept = content.anchoredPosition;
    content.anchoredPosition = area->positionShowing(screenLayout(node).rect);
    const bool reached = content.anchoredPosition != kept && ui_.hitTest(ui_.screenCentre(node)).handler == &node;
    content.anchoredPosition = kept;
    return reached;
}

Node* UiFocus::firstCandidate() const {
    for (Selectable* candidate : candidates_) {
        if (candidate->firstFocus) return &candidate->node();
    }
    return candidates_.empty() ? nullptr : &candidates_.front()->node();
}

Node* UiFocus::backButton() const {
    for (Selectable* candidate : candidates_) {
        if (candidate->backAction) return &candidate->node();
    }
    return nullptr;
}

} // namespace hr
