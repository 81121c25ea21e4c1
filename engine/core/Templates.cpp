/*
 * Maps paths to builders and makes copies by running a builder on a fresh root node. Both checks
 * come before the node is created, so a failed request leaves the scene untouched.
 */
#include "engine/core/Templates.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace hr {

// Adding a path again replaces its builder.
void Templates::add(std::string path, TemplateBuilder builder) { builders_[std::move(path)] = std::move(builder); }

bool Templates::has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

Node* Templates::instantiate(std::string_view path, Node* parent) {
    return instantiate(path, Vec3::zero(), Quat::identity(), parent);
}

Node* Templates::instantiate(std::string_view path, Vec3 position, Quat rotation, Node* parent) {
    const auto it = builders_.find(path);
    if (it == builders_.end()) {
        Log::error("Templates: no template at \"{}\"", path);
        return nullptr;
    }
    Scene* scene = parent ? parent->scene() : engine_.scenes().activeScene();
    if (!scene) {
        Log::error("Templates: no scene to put a copy of \"{}\" in", path);
        return nullptr;
    }
    const auto slash = path.rfind('/');
    // The node is named after the last part: "Vehicles/3" gives "3".
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    Lifecycle& lifecycle = engine_.lifecycle();
    // Opened before the root exists, so the hooks of the whole copy wait for endBatch.
    lifecycle.beginBatch();
    Node& root = parent ? parent->addChild(std::move(name)) : scene->createRoot(std::move(name));
    root.setPositionAndRotation(position, rotation);
    it->second(root);
    lifecycle.endBatch(root);
    return &root;
}

} // namespace hr
