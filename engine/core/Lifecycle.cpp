/*
 * Drives components through creation, activation, the per-frame passes and destruction. refresh
 * compares a component's flags with its node's state and calls activate or deactivate, which keep
 * one list of active components per pass; forEachStarted walks such a list. Deactivation leaves a
 * null in the list, and compact closes the gaps once no pass is running. A pass skips components
 * whose first frame has not run, so runFirstFrames has to come before the passes that should reach
 * new ones. Destroy requests wait in a queue until runDestroys, which runs the hooks before it
 * deletes anything.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace hr {

// Closing an inner batch just counts down, so the root given to the outermost call must cover
// everything built inside.
void Lifecycle::endBatch(Node& root) {
    if (batchDepth_ > 0) --batchDepth_;
    if (batchDepth_ == 0) refreshTree(root);
}

void Lifecycle::endBatch(Scene& scene) {
    if (batchDepth_ > 0) --batchDepth_;
    if (batchDepth_ > 0) return;
    // A hook may move a root to the persistent scene, so walk a copy of the list.
    std::vector<Ref<Node>> roots;
    roots.reserve(scene.roots_.size());
    // Held as Ref, so a root that an earlier root's hook deleted reads as null below and is
    // skipped.
    for (const auto& root : scene.roots_) roots.emplace_back(root.get());
    for (const Ref<Node>& root : roots) {
        if (root) refreshTree(*root);
    }
}

void Lifecycle::refresh(Component& component) {
    if (batchDepth_ > 0 || component.destroyed_) return;
    Node& node = component.node();
    if (!node.activeInHierarchy()) {
        // deactivate stops the sequences itself when the node is inactive, so the other branch
        // covers components that were already inactive.
        if (component.active_) deactivate(component);
        else engine_.sequences().stopAllOf(component); // a disabled component may still run some
        return;
    }
    if (!component.created_) {
        // Created once its node is first active, whether or not the component is enabled.
        component.created_ = true;
        // The flag is set before the hook, so a refresh triggered from inside onCreated cannot
        // create the component twice. The hook may also destroy the component or switch its node
        // off, hence the second check after it.
        component.onCreated();
        if (component.destroyed_ || !node.activeInHierarchy()) return;
    }
    // Read after onCreated, so a component that disables itself there is not activated.
    const bool shouldBeActive = component.enabled_;
    if (shouldBeActive && !component.active_) activate(component);
    if (!shouldBeActive && component.active_) deactivate(component);
}

// A node's own components are refreshed before its children, so parents are created and activated
// ahead of their subtree.
void Lifecycle::refreshTree(Node& node) {
    if (batchDepth_ > 0 || node.destroyed_) return;
    // Hooks may add components or children; index loops stay valid when the lists grow.
    for (std::size_t i = 0; i < node.components_.size(); ++i) refresh(*node.components_[i]);
    for (std::size_t i = 0; i < node.children_.size(); ++i) refreshTree(*node.children_[i]);
}

void Lifecycle::activate(Component& component) {
    component.active_ = true;
    for (std::size_t pass = 0; pass < kPassHookCount; ++pass) {
        if (!component.hasPassHook(static_cast<PassHook>(pass))) continue;
        // The slot is the index the component is about to take: with 3 entries in the list it gets
        // slot 3. deactivate uses it to find the entry without a search.
        component.passSlots_[pass] = static_cast<int>(active_[pass].size());
        active_[pass].push_back(&component);
    }
    // A component switched off and on again before its first frame is still in the queue, so the
    // pending flag keeps it from being queued twice.
    if (!component.firstFrameDone_ && !component.firstFramePending_) {
        component.firstFramePending_ = true;
        firstFramePending_.push_back(Ref<Component>(component));
    }
    // Runs last, when the slots are filled, so a hook that disables its own component finds
    // entries to clear.
    component.onActivated();
}

void Lifecycle::deactivate(Component& component) {
    component.active_ = false;
    for (std::size_t pass = 0; pass < kPassHookCount; ++pass) {
        int& slot = component.passSlots_[pass];
        if (slot < 0) continue;
        // Nulled rather than erased: erasing would shift the entries behind it, upsetting a
        // running pass and the slots of other components.
        active_[pass][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        needsCompaction_ = true;
    }
    if (needsCompaction_ && passDepth_ == 0) compact();
    // Sequences belong to the node's life: a merely disabled component keeps them.
    if (!component.node().activeInHierarchy() || component.destroyed_) {
        engine_.sequences().stopAllOf(component);
    }
    component.onDeactivated();
}

void Lifecycle::runFirstFrames() {
    // The swap leaves an empty pending list, so components activated by an onFirstFrame hook are
    // queued for the next call and do not disturb this loop.
    firstFrameRunning_.swap(firstFramePending_);
    for (Ref<Component>& ref : firstFrameRunning_) {
        Component* component = ref.get();
        if (!component) continue;
        // Cleared before the active check, so that a component skipped as inactive can be queued
        // again by activate.
        component->firstFramePending_ = false;
        if (component->destroyed_ || component->firstFrameDone_) continue;
        if (!component->active_) continue; // it waits for its next activation
        component->firstFrameDone_ = true;
        component->onFirstFrame();
    }
    firstFrameRunning_.clear();
}

// Depth is counted because a hook may start another pass; the outermost one compacts. The list is
// read by index, since activations during the pass may reallocate it, and a component deactivated
// before its turn shows up as null.
template <class Hook>
void Lifecycle::forEachStarted(PassHook pass, Hook hook) {
    ++passDepth_;
    // Components activated during the pass land past `count` and wait for their first frame.
    const std::vector<Component*>& list = active_[static_cast<std::size_t>(pass)];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (component && component->firstFrameDone_) hook(*component);
    }
    --passDepth_;
    if (passDepth_ == 0 && needsCompaction_) compact();
}

void Lifecycle::runFrame() {
    forEachStarted(PassHook::Frame, [](Component& component) { component.onFrame(); });
}

void Lifecycle::runLateFrame() {
    forEachStarted(PassHook::LateFrame, [](Component& component) { component.onLateFrame(); });
}

void Lifecycle::runPhysicsStep() {
    forEachStarted(PassHook::PhysicsStep, [](Component& component) { component.onPhysicsStep(); });
}

void Lifecycle::runLatePhysicsStep() {
    forEachStarted(PassHook::LatePhysicsStep, [](Component& component) { component.onLatePhysicsStep(); });
}

void Lifecycle::broadcastPaused(bool paused) {
    forEachStarted(PassHook::AppPaused, [paused](Component& component) { component.onAppPaused(paused); });
}

void Lifecycle::broadcastFocus(bool focused) {
    forEachStarted(PassHook::FocusChanged, [focused](Component& component) { component.onFocusChanged(focused); });
}

// Must not run during a pass, because it moves entries. Order is kept and slots are rewritten: [A,
// null, B] becomes [A, B], and B's slot goes from 2 to 1.
void Lifecycle::compact() {
    for (std::size_t pass = 0; pass < kPassHookCount; ++pass) {
        std::vector<Component*>& list = active_[pass];
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->passSlots_[pass] = static_cast<int>(i);
    }
    needsCompaction_ = false;
}

// A negative delay counts as zero. The target is held as a Ref, so a request whose node is gone by
// then does nothing.
void Lifecycle::requestDestroy(Node& node, float delaySeconds) {
    destroys_.push_back(DestroyRequest{Ref<Node>(node), nullptr, engine_.time().time() + std::max(delaySeconds, 0.0f)});
}

void Lifecycle::requestDestroy(Component& component, float delaySeconds) {
    destroys_.push_back(
        DestroyRequest{nullptr, Ref<Component>(component), engine_.time().time() + std::max(delaySeconds, 0.0f)});
}

void Lifecycle::runDestroys() {
    const double now = engine_.time().time();
    // Destroy hooks may ask for more destruction; those requests join the list and wait their turn.
    for (std::size_t i = 0; i < destroys_.size(); ++i) {
        // At time 10, a request with no delay is due at 10 and runs now, while one with a delay of
        // 0.5 is due at 10.5 and stays.
        if (destroys_[i].due > now) continue;
        // Moved out first, because a hook that requests another destruction may reallocate the
        // list. The -1 marks the entry as done; it keeps its place until the loop ends, so the
        // indexes hold.
        DestroyRequest request = std::move(destroys_[i]);
        destroys_[i].due = -1;
        if (Node* node = request.node.get()) destroyTreeNow(*node);
        if (Component* component = request.component.get()) destroyComponentNow(*component);
    }
    std::erase_if(destroys_, [](const DestroyRequest& request) { return request.due < 0; });
}

// Runs hooks without deleting anything, parents before children. The flags are set before the
// hooks, so a refresh made by a hook leaves these nodes and components alone.
void Lifecycle::runDestroyHooks(Node& node) {
    node.destroyed_ = true;
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& component = *node.components_[i];
        if (component.destroyed_) continue;
        component.destroyed_ = true;
        if (component.active_) deactivate(component);
        engine_.scheduler().cancelAll(component);
        // Also needed for a component that was not active, since it skips deactivate. onDestroyed
        // is called just for components that had onCreated.
        engine_.sequences().stopAllOf(component);
        if (component.created_) component.onDestroyed();
    }
    for (std::size_t i = 0; i < node.children_.size(); ++i) runDestroyHooks(*node.children_[i]);
}

void Lifecycle::destroyTreeNow(Node& node) {
    if (node.destroyed_) return;
    runDestroyHooks(node);
    // Every hook of the tree ran above, so none of them sees a half-deleted tree.
    std::unique_ptr<Node> owned = node.detach();
}

void Lifecycle::destroySceneNodesNow(Scene& scene) {
    // The size is read again each time round, so roots added by a hook get their hooks too before
    // the list is cleared.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
        if (!scene.roots_[i]->destroyed_) runDestroyHooks(*scene.roots_[i]);
    }
    scene.roots_.clear();
}

void Lifecycle::destroyComponentNow(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    if (component.active_) deactivate(component);
    engine_.scheduler().cancelAll(component);
    engine_.sequences().stopAllOf(component);
    if (component.created_) component.onDestroyed();
    Node& node = component.node();
    // The listener list holds plain pointers, so the entry goes before the component is deleted.
    // The erase below frees the component, and the reference must not be used after it.
    std::erase(node.touchListeners_, &component);
    std::erase_if(node.components_, [&](const std::unique_ptr<Component>& owned) { return owned.get() == &component; });
}

} // namespace hr
