/*
 * Passes a component's requests on to the engine's lifecycle, scheduler and sequence services,
 * handing itself over as the owner so that they can later be cancelled or stopped per component.
 * The engine is reached through the node, so these calls need a component already attached to one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace hr {

Engine& Component::engine() const { return node_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Unless a batch is open, onCreated, onActivated or onDeactivated may run inside this call,
    // before it returns to the caller.
    engine().lifecycle().refresh(*this);
}

void Component::callLater(std::string_view name, float seconds, std::function<void()> call) {
    engine().scheduler().callLater(*this, name, seconds, std::move(call));
}

void Component::callRepeating(std::string_view name, float firstDelay, float interval, std::function<void()> call) {
    engine().scheduler().callRepeating(*this, name, firstDelay, interval, std::move(call));
}

void Component::cancelCall(std::string_view name) { engine().scheduler().cancel(*this, name); }

void Component::cancelAllCalls() { engine().scheduler().cancelAll(*this); }

bool Component::isCallPending(std::string_view name) const { return engine().scheduler().isPending(*this, name); }

void Component::startSequence(Sequence sequence) {
    // Only the node's state counts here: a disabled component on an active node may still start a
    // sequence.
    if (destroyed_ || !node_->activeInHierarchy()) {
        Log::warn("A sequence cannot start on {}: its node is inactive", node_->name());
        return;
    }
    engine().sequences().start(*this, std::move(sequence));
}

void Component::stopAllSequences() { engine().sequences().stopAllOf(*this); }

void Component::destroy(float delaySeconds) { engine().lifecycle().requestDestroy(*this, delaySeconds); }

} // namespace hr
