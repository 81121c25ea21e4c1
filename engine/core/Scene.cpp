/*
 * Owns the root nodes of one scene and searches them in list order. Deeper lookups are handed to
 * Node, and nodes marked destroyed are passed over although they are still in the list.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace hr {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { roots_.clear(); }

Node& Scene::createRoot(std::string name) {
    roots_.push_back(std::make_unique<Node>(*engine_, this, std::move(name)));
    return *roots_.back();
}

Node* Scene::findByPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->destroyed() || root->name() != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // A root that has the right name but lacks the rest of the path does not end the search:
        // with two roots called "Canvas", the second is tried as well. Inactive nodes match too.
        if (Node* found = root->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Node* Scene::findNode(std::string_view name, bool includeInactive) const {
    for (const auto& root : roots_) {
        if (root->destroyed() || (!includeInactive && !root->activeInHierarchy())) continue;
        if (root->name() == name) return root.get();
        if (Node* found = root->findDescendant(name, includeInactive)) return found;
    }
    return nullptr;
}

} // namespace hr
