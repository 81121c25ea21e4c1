#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <vector>

namespace hr {

class Component;
class Engine;
class Node;
class Scene;

/// Runs the lifecycle hooks: activation, first frames, the per-frame passes and deferred destruction.
class Lifecycle {
public:
    explicit Lifecycle(Engine& engine) : engine_(engine) {
        destroys_.reserve(64); // effects destroyed mid-race find room without growing the list
    }

    /// While a batch is open (a scene or template being built) no hook runs; closing it catches up.
    void beginBatch() { ++batchDepth_; }
    void endBatch(Node& root);
    void endBatch(Scene& scene);
    bool inBatch() const { return batchDepth_ > 0; }

    /// Brings the component's created/activated state in line with its flags and its node.
    void refresh(Component& component);
    void refreshTree(Node& node);

    void runFirstFrames();
    void runFrame();
    void runLateFrame();
    void runPhysicsStep();
    void runLatePhysicsStep();
    void broadcastPaused(bool paused);
    void broadcastFocus(bool focused);

    void requestDestroy(Node& node, float delaySeconds);
    void requestDestroy(Component& component, float delaySeconds);
    /// Destroys what is due; the engine calls it at the end of the frame.
    void runDestroys();
    /// Runs the destruction hooks of a whole tree at once (scene unloads).
    void destroyTreeNow(Node& node);
    void destroyComponentNow(Component& component);
    /// Runs the destruction hooks of every node of the scene, then deletes them.
    void destroySceneNodesNow(Scene& scene);

private:
    struct DestroyRequest {
        Ref<Node> node;
        Ref<Component> component;
        double due;
    };

    template <class Hook>
    void forEachStarted(PassHook pass, Hook hook);
    void activate(Component& component);
    void deactivate(Component& component);
    void compact();
    void runDestroyHooks(Node& node);

    Engine& engine_;
    int batchDepth_ = 0;
    int passDepth_ = 0;
    bool needsCompaction_ = false;
    // Per pass, the active components whose type has that hook, in activation order.
    std::array<std::vector<Component*>, kPassHookCount> active_;
    std::vector<Ref<Component>> firstFramePending_;
    std::vector<Ref<Component>> firstFrameRunning_;
    std::vector<DestroyRequest> destroys_;
};

} // namespace hr
