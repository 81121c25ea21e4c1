/*
 * Rebuilds a frame's draw lists by walking the loaded scenes depth first. collect drops the
 * previous results, visit carries the world matrix from parent to child, and take sorts each
 * node's components into the lists by type. Cameras and canvases are ordered only after the walk,
 * so scene order settles ties. The results are raw pointers to live components, so collect has to
 * run again once any of those are destroyed.
 */
#include "engine/render/gl/RenderScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PostEffects.h"
#include "engine/ui/Canvas.h"

namespace hr {
namespace {

// Stable insertion sort: keeps scene order among equals and needs no buffer.
template <class T, class Key>
void sortStable(std::vector<T>& items, Key key) {
    // Only a strictly greater key shifts, which keeps equals in place: with keys 2, 0a, 0b, 0a
    // passes 2, then 0b passes 2 and stops behind 0a.
    for (std::size_t i = 1; i < items.size(); ++i) {
        T moving = items[i];
        std::size_t at = i;
        for (; at > 0 && key(items[at - 1]) > key(moving); --at) items[at] = items[at - 1];
        items[at] = moving;
    }
}

} // namespace

RenderScene::RenderScene() {
    cameras_.reserve(16);
    meshes_.reserve(2048);
    emitters_.reserve(256);
    canvases_.reserve(16);
}

void RenderScene::collect(Engine& engine) {
    cameras_.clear();
    meshes_.clear();
    emitters_.clear();
    canvases_.clear();
    // take keeps the first light and effects it meets, so a pointer left from the last frame would
    // block this frame's.
    light_ = nullptr;
    environment_ = nullptr;
    environmentFromActiveScene_ = false;
    postEffects_ = nullptr;
    const Scene* active = engine.scenes().activeScene();
    for (const auto& scene : engine.scenes().loadedScenes()) {
        for (const auto& root : scene->roots()) visit(*root, Mat4::identity(), false, scene.get() == active);
    }
    sortStable(cameras_, [](const Camera* camera) { return camera->depth; });
    sortStable(canvases_, [](const Canvas* canvas) { return canvas->sortOrder; });
}

void RenderScene::visit(const Node& node, const Mat4& parentWorld, bool underCanvas, bool inActiveScene) {
    // Returning here skips the whole subtree.
    if (!node.activeInHierarchy()) return;
    const Mat4 world = parentWorld * Mat4::trs(node.localPosition(), node.localRotation(), node.localScale());
    // take may set this call's own copy of underCanvas, so the children see it but the node's
    // siblings do not.
    take(node, world, underCanvas, inActiveScene);
    for (const auto& child : node.children()) visit(*child, world, underCanvas, inActiveScene);
}

void RenderScene::take(const Node& node, const Mat4& world, bool& underCanvas, bool inActiveScene) {
    for (const auto& component : node.components()) {
        const Component* each = component.get();
        // A disabled Canvas is skipped before it can set underCanvas, so an enabled one beneath it
        // counts as a root.
        if (!each->isActiveAndEnabled()) continue;
        if (const auto* renderer = dynamic_cast<const MeshRenderer*>(each)) {
            if (renderer->isDrawn()) meshes_.push_back({renderer, world, node.layer()});
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(each)) {
            if (emitter->aliveCount() > 0) emitters_.push_back({emitter, node.layer()});
        } else if (const auto* camera = dynamic_cast<const Camera*>(each)) {
            cameras_.push_back(camera);
        } else if (const auto* canvas = dynamic_cast<const Canvas*>(each)) {
            if (!underCanvas) canvases_.push_back(canvas);
            underCanvas = true;
        } else if (const auto* light = dynamic_cast<const Light*>(each)) {
            if (!light_) light_ = light;
        } else if (const auto* environment = dynamic_cast<const Environment*>(each)) {
            // The first environment found holds until one in the active scene replaces it; the
            // flag then keeps later ones out.
            if (!environment_ || (inActiveScene && !environmentFromActiveScene_)) {
                environment_ = environment;
                environmentFromActiveScene_ = inActiveScene;
            }
        } else if (const auto* effects = dynamic_cast<const PostEffects*>(each)) {
            if (!postEffects_) postEffects_ = effects;
        }
    }
}

} // namespace hr
