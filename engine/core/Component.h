#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <functional>
#include <string_view>

namespace hr {

class Collider;
class Engine;
class Node;
struct Contact;

/// Behaviour attached to one node; the engine calls its hooks in the fixed frame order.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    Node& node() const { return *node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its node active in hierarchy, and its activation hook has run.
    bool isActiveAndEnabled() const { return active_; }

    // Lifecycle hooks, all optional.
    virtual void onCreated() {}
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onTriggerEntered(Collider&) {}
    virtual void onTriggerStayed(Collider&) {}
    virtual void onTriggerExited(Collider&) {}
    virtual void onContactStayed(const Contact&) {}
    virtual void onContactEnded(const Contact&) {}
    virtual void onAppPaused(bool) {}
    virtual void onFocusChanged(bool) {}
    virtual void onDestroyed() {}

    // Delayed calls in game time; cancelled when the component is destroyed.
    void callLater(std::string_view name, float seconds, std::function<void()> call);
    void callRepeating(std::string_view name, float firstDelay, float interval, std::function<void()> call);
    void cancelCall(std::string_view name);
    void cancelAllCalls();
    bool isCallPending(std::string_view name) const;

    /// Starts a timed sequence now; it stops when the node is deactivated or destroyed.
    void startSequence(Sequence sequence);
    void stopAllSequences();

    /// Destroys this component at the end of the frame, or after a delay in game time.
    void destroy(float delaySeconds = 0);

private:
    friend class Node;
    friend class Lifecycle;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;      // onCreated has run
    bool active_ = false;       // onActivated has run and onDeactivated has not since
    bool firstFrameDone_ = false;
    bool firstFramePending_ = false;
    bool destroyed_ = false;    // on its way out: no hook runs any more
    int registryIndex_ = -1;    // slot in the engine's list of active components
};

} // namespace hr
