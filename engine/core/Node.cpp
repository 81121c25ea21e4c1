/*
 * Implements the scene tree: each parent owns its children, the scene owns its roots, and a node
 * owns its components. Local transforms are stored, while world position and rotation are derived
 * through the parents on demand and kept until something above or at the node changes. Setters
 * therefore end in touchTransform, which invalidates the whole subtree. Changes to the active
 * state, the parent or the components end in a lifecycle refresh, after the tree itself has been
 * updated, because that refresh may run hooks.
 */
#include "engine/core/Node.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace hr {
namespace {

// An axis with zero scale gives 0 instead of infinity or NaN: (6, 4, 2) by (2, 0, 1) is (3, 0, 2).
Vec3 divide(Vec3 a, Vec3 b) {
    auto safe = [](float v, float d) { return d != 0 ? v / d : 0.0f; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

// Turning a point by the identity and scaling it by one give back its very bits when every coordinate
// is finite and not zero (a zero may change sign, an infinity turns into NaN), so such a point may
// skip both at a plain node: containers and level roots are, and every ship's pose crosses them.
bool passesPlainly(Vec3 v) {
    return v.x != 0 && v.y != 0 && v.z != 0 && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

Node::Node(Engine& engine, Scene* scene, std::string name) : engine_(&engine), scene_(scene), name_(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so a component never outlives its node's subtree.
    children_.clear();
    // These are plain pointers into components_, so they are dropped before their targets.
    touchListeners_.clear();
    components_.clear();
}

void Node::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void Node::setLayerRecursively(int layer) {
    setLayer(layer);
    for (auto& child : children_) child->setLayerRecursively(layer);
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The whole subtree gets its new flags before the lifecycle runs a hook, so hooks see a
    // settled state.
    refreshActiveInHierarchy();
    engine_->lifecycle().refreshTree(*this);
}

// Reads the parent's flag, so it has to work downwards. A child under an inactive parent becomes
// inactive in the hierarchy but keeps its own flag for when the parent returns.
void Node::refreshActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& child : children_) child->refreshActiveInHierarchy();
}

void Node::setLocalPosition(Vec3 position) {
    localPosition_ = position;
    touchTransform();
}

void Node::setLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    notePlainness();
    touchTransform();
}

void Node::setLocalScale(Vec3 scale) {
    localScale_ = scale;
    notePlainness();
    touchTransform();
}

// Must follow every write to the local rotation or scale, or transformPoint may take its shortcut
// wrongly. The comparison is with exact values, so a nearly unturned node takes the full
// calculation.
void Node::notePlainness() { plain_ = localRotation_ == Quat::identity() && localScale_ == Vec3{1, 1, 1}; }

void Node::touchTransform() {
    ++transformVersion_;
    worldTransformChanged();
}

// Does not stop at children whose values are already unknown, because each descendant's version
// must still change for those who compare it.
void Node::worldTransformChanged() {
    ++worldVersion_;
    worldPositionKnown_ = worldRotationKnown_ = false;
    for (auto& child : children_) child->worldTransformChanged();
}

// Needs a parent; position() answers for roots itself. The point climbs through every ancestor's
// local transform, not through their kept positions.
Vec3 Node::derivePosition() const {
    worldPosition_ = parent_->transformPoint(localPosition_);
    worldPositionKnown_ = true;
    return worldPosition_;
}

void Node::setPosition(Vec3 position) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(position) : position);
}

Quat Node::deriveRotation() const {
    // Asks the parent through rotation(), so ancestors that had to derive theirs keep the result
    // for the next reader.
    worldRotation_ = parent_->rotation() * localRotation_;
    worldRotationKnown_ = true;
    return worldRotation_;
}

void Node::setRotation(Quat rotation) {
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // world one, in that order.
    setLocalRotation(parent_ ? inverse(parent_->rotation()) * rotation : rotation);
}

// One change for both, so the subtree hears of it once (physics writes every body back each step).
void Node::setPositionAndRotation(Vec3 position, Quat rotation) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
    localRotation_ = parent_ ? inverse(parent_->rotation()) * rotation : rotation;
    notePlainness();
    touchTransform();
}

// Multiplies axis by axis and ignores rotation, so it is an approximation where a turned node sits
// under an unevenly scaled one. It is worked out anew on each call.
Vec3 Node::lossyScale() const { return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Node::right() const { return rotation() * Vec3::right(); }
Vec3 Node::up() const { return rotation() * Vec3::up(); }
Vec3 Node::forward() const { return rotation() * Vec3::forward(); }

// Scales, turns, then shifts, and hands the result up to the root. With position (10, 0, 0), scale
// 2 and no turn, (1, 2, 3) becomes (12, 4, 6).
Vec3 Node::transformPoint(Vec3 localPoint) const {
    const Vec3 own = plain_ && passesPlainly(localPoint) ? localPosition_ + localPoint
                                                          : localPosition_ + localRotation_ * scale(localScale_, localPoint);
    return parent_ ? parent_->transformPoint(own) : own;
}

// Undoes transformPoint in reverse, with the ancestors first. In the same example (12, 4, 6)
// shifts to (2, 4, 6) and divides to (1, 2, 3).
Vec3 Node::inverseTransformPoint(Vec3 worldPoint) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(worldPoint) : worldPoint;
    const Vec3 shifted = inParent - localPosition_;
    if (plain_ && passesPlainly(shifted)) return shifted;
    return divide(inverse(localRotation_) * shifted, localScale_);
}

Vec3 Node::transformDirection(Vec3 localDirection) const { return rotation() * localDirection; }

Vec3 Node::inverseTransformDirection(Vec3 worldDirection) const { return inverse(rotation()) * worldDirection; }

std::vector<std::unique_ptr<Node>>& Node::siblings() {
    assert(parent_ || scene_);
    return parent_ ? parent_->children_ : scene_->roots_;
}

// Hands ownership to the caller; dropping the result deletes the node. parent_ and scene_ still
// hold the old values, so a caller that keeps the node must update them.
std::unique_ptr<Node> Node::detach() {
    auto& list = siblings();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& node) { return node.get() == this; });
    assert(it != list.end());
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    return self;
}

void Node::setScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->setScene(scene);
}

void Node::setParent(Node* parent, bool keepWorldPose) {
    // Moving a node under itself or its own descendant would make a loop, so it is refused without
    // a message.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read while the old parent is still set. detach must also come before parent_ changes, since
    // siblings() finds the owning list through it.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    std::unique_ptr<Node> self = detach();
    parent_ = parent;
    if (parent) {
        setScene(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    // The world scale is not kept: the local scale stays as it was under the new parent.
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
    }
    // Needed even when the pose is not kept, because the same local values now give another world
    // transform.
    touchTransform();
    refreshActiveInHierarchy();
    engine_->lifecycle().refreshTree(*this);
}

Node& Node::addChild(std::string name) {
    auto child = std::make_unique<Node>(*engine_, scene_, std::move(name));
    child->parent_ = this;
    // Set directly, without a lifecycle refresh: the new child has no components yet, and attach
    // refreshes each one as it arrives.
    child->activeInHierarchy_ = activeInHierarchy_;
    Node& added = *child;
    children_.push_back(std::move(child));
    return added;
}

int Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

bool Node::isChildOf(const Node& ancestor) const {
    for (const Node* node = parent_; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

Node* Node::findChild(std::string_view name) const {
    for (const auto& child : children_) {
        // A destroyed node can stay in the list until it is deleted, so it is passed over in
        // favour of a live one of the same name.
        if (child->name_ == name && !child->destroyed_) return child.get();
    }
    return nullptr;
}

// Takes one name per step: "Panel/Ok-Button" looks for "Panel", then for "Ok-Button" in it. It
// does not go back, so with two children named "Panel" just the first is searched. An empty path
// gives this node.
Node* Node::find(std::string_view path) const {
    const Node* node = this;
    while (node && !path.empty()) {
        const auto slash = path.find('/');
        node = node->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(node);
}

Node* Node::findDescendant(std::string_view name, bool includeInactive) const {
    for (const auto& child : children_) {
        // Skipping a child skips its whole subtree. A deep match under an earlier child wins over
        // a direct child that comes later.
        if (child->destroyed_ || (!includeInactive && !child->activeInHierarchy_)) continue;
        if (child->name_ == name) return child.get();
        if (Node* found = child->findDescendant(name, includeInactive)) return found;
    }
    return nullptr;
}

void Node::attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    if (added.hearsTouches_) touchListeners_.push_back(&added);
    // Comes last because refresh needs the node and may run onCreated and onActivated at once,
    // before addComponent returns, unless a batch is open.
    engine_->lifecycle().refresh(added);
}

// Just queues the request; destroyed() stays false until the lifecycle carries it out.
void Node::destroy(float delaySeconds) { engine_->lifecycle().requestDestroy(*this, delaySeconds); }

} // namespace hr
