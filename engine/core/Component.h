#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace hr {

class Collider;
class Engine;
class Node;
struct Contact;

/// The hooks the engine calls on every active component in a pass of its own.
enum class PassHook : std::uint8_t { Frame, LateFrame, PhysicsStep, LatePhysicsStep, AppPaused, FocusChanged };
inline constexpr std::size_t kPassHookCount = 6;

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
    /// After each physics step, once the simulated poses and the step's trigger and contact hooks are
    /// through: what the next step reads from the new poses (a steer target) is brought up to date here.
    virtual void onLatePhysicsStep() {}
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

    /// Which pass hooks the type overrides, as bits by PassHook: the passes skip the others.
    template <class T>
    static constexpr std::uint8_t passHooksOf();
    /// Whether the type overrides a trigger or contact hook: a touch is told only to those that do.
    template <class T>
    static constexpr bool touchHooksOf();

private:
    friend class Node;
    friend class Lifecycle;

    bool hasPassHook(PassHook hook) const { return (passHooks_ >> static_cast<int>(hook)) & 1u; }

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;      // onCreated has run
    bool active_ = false;       // onActivated has run and onDeactivated has not since
    bool firstFrameDone_ = false;
    bool firstFramePending_ = false;
    bool destroyed_ = false;    // on its way out: no hook runs any more
    std::uint8_t passHooks_ = 0xff; // every pass, unless the node learnt the type's own hooks
    bool hearsTouches_ = true;      // likewise
    std::array<int, kPassHookCount> passSlots_{-1, -1, -1, -1, -1, -1}; // place in each pass's list while active
};

template <class T>
constexpr std::uint8_t Component::passHooksOf() {
    // A hook the type does not override is still Component's own, empty one.
    constexpr bool frame = !std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
    constexpr bool lateFrame = !std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>;
    constexpr bool physicsStep = !std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>;
    constexpr bool latePhysicsStep = !std::is_same_v<decltype(&T::onLatePhysicsStep), void (Component::*)()>;
    constexpr bool appPaused = !std::is_same_v<decltype(&T::onAppPaused), void (Component::*)(bool)>;
    constexpr bool focusChanged = !std::is_same_v<decltype(&T::onFocusChanged), void (Component::*)(bool)>;
    return static_cast<std::uint8_t>(frame << static_cast<int>(PassHook::Frame) |
                                     lateFrame << static_cast<int>(PassHook::LateFrame) |
                                     physicsStep << static_cast<int>(PassHook::PhysicsStep) |
                                     latePhysicsStep << static_cast<int>(PassHook::LatePhysicsStep) |
                                     appPaused << static_cast<int>(PassHook::AppPaused) |
                                     focusChanged << static_cast<int>(PassHook::FocusChanged));
}

template <class T>
constexpr bool Component::touchHooksOf() {
    return !std::is_same_v<decltype(&T::onTriggerEntered), void (Component::*)(Collider&)> ||
           !std::is_same_v<decltype(&T::onTriggerStayed), void (Component::*)(Collider&)> ||
           !std::is_same_v<decltype(&T::onTriggerExited), void (Component::*)(Collider&)> ||
           !std::is_same_v<decltype(&T::onContactStayed), void (Component::*)(const Contact&)> ||
           !std::is_same_v<decltype(&T::onContactEnded), void (Component::*)(const Contact&)>;
}

} // namespace hr
