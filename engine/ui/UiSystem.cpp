/*
 * Turns a frame's pointer actions into press, drag, release and click calls on the UI node in
 * front. routePointers() takes the actions in order; press() picks the node by hitTest() and
 * records it by pointer id, and drag() and release() go to that recorded node wherever the pointer
 * is now. hitTest() goes through the root canvases front to back and climbs from the graphic it
 * hits to the nearest node with a handler. click() plays a press through Input and this same path,
 * whereas activate(), used by UiFocus, calls the handlers directly.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace hr {
namespace {

// Reserved up front so routing allocates nothing in a running race.
constexpr std::size_t kCanvasCapacity = 16;
constexpr std::size_t kPressCapacity = 11;

bool isRaycastTarget(const Node& node) {
    for (const auto& component : node.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->raycastTarget && graphic->isActiveAndEnabled()) return true;
    }
    return false;
}

// Calls visit for every live handler on the node that accepts pointers; by index, since a handler
// may add components.
template <class Visit>
void forEachHandler(Node& node, Visit visit) {
    for (std::size_t i = 0; i < node.components().size(); ++i) {
        Component* component = node.components()[i].get();
        if (!component->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<PointerHandler*>(component);
        if (handler && handler->acceptsPointer()) visit(*handler);
    }
}

bool hasHandler(Node& node) {
    bool found = false;
    forEachHandler(node, [&found](PointerHandler&) { found = true; });
    return found;
}

bool clipsChildren(const Node& node) {
    const ScrollArea* area = node.getComponent<ScrollArea>();
    return area && area->isActiveAndEnabled();
}

// The front-most raycast target under the point among the node's children and their subtrees:
// later children are drawn over earlier ones, and children over their parent.
Node* frontChildAt(const Node& node, const ScreenLayout& layout, Rect clip, Vec2 point);

Node* frontAt(Node& node, const ScreenLayout& parentLayout, Rect clip, Vec2 point) {
    if (!node.activeInHierarchy()) return nullptr;
    const ScreenLayout layout = childLayout(parentLayout, node);
    // Narrows the clip for the children, while the node itself is still tested against the clip it
    // was given. With an area over x 0 to 100 and a button in it over 80 to 140, a press at 120
    // misses the button.
    const Rect childClip = clipsChildren(node) ? intersect(clip, layout.rect) : clip;
    if (Node* hit = frontChildAt(node, layout, childClip, point)) return hit;
    const bool inside = clip.contains(point) && layout.rect.contains(point);
    return inside && isRaycastTarget(node) ? &node : nullptr;
}

Node* frontChildAt(const Node& node, const ScreenLayout& layout, Rect clip, Vec2 point) {
    for (std::size_t i = node.childCount(); i-- > 0;) {
        if (Node* hit = frontAt(node.child(i), layout, clip, point)) return hit;
    }
    return nullptr;
}

// A canvas inside another is already tested as part of the outer one's subtree, so it is kept out
// of the ordered list.
bool isRootCanvas(const Canvas& canvas) {
    const Node* parent = canvas.node().parent();
    return !parent || !parent->getComponentInParent<Canvas>(true);
}

// A widget took a press meant for it when the graphic hit is the widget, lies in it or holds it,
// and the node that took the press is the widget or holds it.
bool tookPressFor(const UiSystem::Hit& hit, const Node& widget) {
    if (!hit.graphic || !hit.handler) return false;
    // If a button's label is hit, asking for the button or for the label both succeed, as the
    // button handles the press; a separate panel drawn in front fails this test.
    const bool graphicInLine = hit.graphic == &widget || hit.graphic->isChildOf(widget) || widget.isChildOf(*hit.graphic);
    const bool handlerHoldsWidget = hit.handler == &widget || widget.isChildOf(*hit.handler);
    return graphicInLine && handlerHoldsWidget;
}

// The pointer id a focus press reports; no backend or script uses negative ids.
constexpr int kFocusPointer = -1;

} // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), metrics_(&standInMetrics_), focus_(engine, *this) {
    canvases_.reserve(kCanvasCapacity);
    ordered_.reserve(kCanvasCapacity);
    presses_.reserve(kPressCapacity);
}

UiSystem::~UiSystem() = default;

std::size_t UiSystem::pointerActionsRouted() const {
    return routedFrame_ == engine_.input().frameSerial() ? routedActions_ : 0;
}

bool UiSystem::controlPressedThisFrame() const { return controlPressFrame_ == engine_.input().frameSerial(); }

void UiSystem::routePointers() {
    const Input& input = engine_.input();
    if (input.frameSerial() != routedFrame_) {
        routedFrame_ = input.frameSerial();
        routedActions_ = 0;
    }
    while (routedActions_ < input.pointerActions().size()) {
        // The count goes up before the action is routed, so a handler that calls click(), and
        // through it this method again, does not route the action twice.
        const PointerAction action = input.pointerActions()[routedActions_++]; // a copy: handlers may add actions
        route(action);
    }
}

void UiSystem::route(const PointerAction& action) {
    switch (action.kind) {
    case PointerAction::Kind::Down: press(action); break;
    case PointerAction::Kind::Move: drag(action); break;
    case PointerAction::Kind::Up: release(action); break;
    }
}

void UiSystem::press(const PointerAction& action) {
    Node* handler = hitTest(action.position).handler;
    if (!handler) return;
    // Recorded before the handlers run, so a release routed from inside one finds it. A press that
    // no handler takes is not recorded, and its moves and release are then ignored.
    presses_.push_back({action.pointerId, Ref<Node>(handler), action.position});
    if (handler->getComponent<Selectable>()) controlPressFrame_ = engine_.input().frameSerial();
    const PointerEvent event{action.pointerId, action.position, {}, action.position};
    forEachHandler(*handler, [&event](PointerHandler& each) { each.onPointerDown(event); });
}

void UiSystem::drag(const PointerAction& action) {
    const Press* held = findPress(action.pointerId);
    Node* handler = held ? held->handler.get() : nullptr;
    if (!handler) return;
    // Built before the calls, as a handler that starts or ends a press may move the entry `held`
    // points to.
    const PointerEvent event{action.pointerId, action.position, action.delta, held->pressPosition};
    forEachHandler(*handler, [&event](PointerHandler& each) { each.onDrag(event); });
}

void UiSystem::release(const PointerAction& action) {
    Press* held = findPress(action.pointerId);
    if (!held) return;
    // Copied and erased before the handlers run: erasing invalidates `held`, and a handler may
    // press with this pointer id again.
    const Press ended = *held;
    presses_.erase(presses_.begin() + (held - presses_.data()));
    Node* handler = ended.handler.get();
    if (!handler) return;

    const PointerEvent event{action.pointerId, action.position, {}, ended.pressPosition};
    forEachHandler(*handler, [&event](PointerHandler& each) { each.onPointerUp(event); });
    // The Ref goes empty if a handler destroyed the node, and the second hit test sees whatever
    // the release has moved or opened.
    if (!ended.handler || hitTest(action.position).handler != handler) return; // released elsewhere: no click
    forEachHandler(*handler, [&event](PointerHandler& each) { each.onPointerClick(event); });
    lastClicked_ = handler;
}

UiSystem::Press* UiSystem::findPress(int pointerId) {
    auto found = std::find_if(presses_.begin(), presses_.end(), [pointerId](const Press& p) { return p.pointerId == pointerId; });
    return found == presses_.end() ? nullptr : &*found;
}

bool UiSystem::click(Node& widget, int pointerId) {
    Input& input = engine_.input();
    if (input.pointerHeld(pointerId)) {
        Log::warn("Cannot click {}: pointer {} is already held", widget.name(), pointerId);
        return false;
    }
    // Whatever happened before comes first, and what is on screen has hooked its buttons.
    engine_.lifecycle().runFirstFrames();
    routePointers();
    const Vec2 centre = screenCentre(widget);
    const Hit hit = hitTest(centre);
    lastClicked_.reset();
    input.pointerDown(pointerId, centre);
    routePointers();
    input.pointerUp(pointerId, centre);
    routePointers();
    // A false result does not mean that nothing happened: a press on a covered widget still goes
    // to whatever is in front of it.
    return tookPressFor(hit, widget) && lastClicked_ == hit.handler;
}

void UiSystem::activate(Node& handler) {
    // No hit test and no recorded press: the caller has to pass a node that can be reached, as
    // UiFocus checks by canTakeFocus().
    const Vec2 centre = screenCentre(handler);
    const PointerEvent event{kFocusPointer, centre, {}, centre};
    if (handler.getComponent<Selectable>()) controlPressFrame_ = engine_.input().frameSerial();
    forEachHandler(handler, [&event](PointerHandler& each) { each.onPointerDown(event); });
    forEachHandler(handler, [&event](PointerHandler& each) { each.onPointerUp(event); });
    forEachHandler(handler, [&event](PointerHandler& each) { each.onPointerClick(event); });
}

const std::vector<Canvas*>& UiSystem::rootCanvases() {
    // The list is rebuilt here and by each hitTest(), so a caller that hit-tests while walking it
    // needs a copy, as UiFocus::collect() makes.
    orderCanvases();
    return ordered_;
}

Vec2 UiSystem::screenCentre(const Node& node) const { return screenLayout(node).rect.centre(); }

UiSystem::Hit UiSystem::hitTest(Vec2 screenPosition) {
    orderCanvases();
    for (const Canvas* canvas : ordered_) {
        // A graphic without a handler still ends the search, so a plain panel blocks the canvases
        // behind it.
        if (const Hit hit = hitInCanvas(*canvas, screenPosition); hit.graphic) return hit;
    }
    return {};
}

UiSystem::Hit UiSystem::hitInCanvas(const Canvas& canvas, Vec2 point) const {
    Node& root = canvas.node();
    const ScreenLayout layout = canvasLayout(canvas);
    Node* graphic = frontChildAt(root, layout, layout.rect, point);
    if (!graphic && layout.rect.contains(point) && isRaycastTarget(root)) graphic = &root;
    if (!graphic) return {};
    // Climbs no higher than the canvas root. A label without links accepts no pointer, so its
    // press goes on to the button that holds it.
    for (Node* at = graphic; at; at = at == &root ? nullptr : at->parent()) {
        if (hasHandler(*at)) return {graphic, at};
    }
    return {graphic, nullptr};
}

void UiSystem::orderCanvases() {
    ordered_.clear();
    for (std::size_t i = canvases_.size(); i-- > 0;) { // newest first, so it wins among equal orders
        Canvas* canvas = canvases_[i].get();
        if (canvas && isRootCanvas(*canvas)) ordered_.push_back(canvas);
    }
    // Insertion sort: stable, and no buffer to allocate.
    for (std::size_t i = 1; i < ordered_.size(); ++i) {
        Canvas* moving = ordered_[i];
        std::size_t at = i;
        // Strictly less, so equal orders stay newest first: canvases added with orders 0, 5, 0
        // come out as second, third, first.
        for (; at > 0 && ordered_[at - 1]->sortOrder < moving->sortOrder; --at) ordered_[at] = ordered_[at - 1];
        ordered_[at] = moving;
    }
}

// The pointer is kept, not a copy, so the metrics must outlive their use here. Text keys its
// layout on this address, so switching lays texts out again.
void UiSystem::setGlyphMetrics(const GlyphMetrics* metrics) { metrics_ = metrics ? metrics : &standInMetrics_; }

void UiSystem::addCanvas(Canvas& canvas) {
    // Adding a listed canvas again moves it to the end, making it the newest among equal orders.
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& entry) { return !entry || entry == &canvas; });
    canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& entry) { return !entry || entry == &canvas; });
}

} // namespace hr
