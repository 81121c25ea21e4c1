/*
 * Turns named builder functions into loaded scenes and owns those scenes until they are unloaded.
 * Load requests are checked against the build list at once but only queued; applyPendingLoads
 * later carries them out in request order, while loadNow and createEmpty act immediately. Scenes
 * from the build list are made in build, and every removal goes through destroyScene, so lifecycle
 * handling stays in one place for each. The active scene is held as a Ref and reads as null once
 * its scene is destroyed, whereas the persistent scene is a raw pointer that has to be cleared by
 * hand.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace hr {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

// Scenes still loaded here are torn down through the engine's lifecycle, which therefore has to
// outlive this object unless unloadAll has already emptied the list.
SceneManager::~SceneManager() { unloadAll(); }

void SceneManager::addToBuildList(std::string name, SceneBuilder builder) {
    buildList_.push_back(BuildEntry{std::move(name), std::move(builder)});
}

// The first entry wins when names repeat. The pointer leads into the vector, so it holds only
// until the next addToBuildList.
const SceneManager::BuildEntry* SceneManager::entry(std::string_view name) const {
    for (const BuildEntry& candidate : buildList_) {
        if (candidate.name == name) return &candidate;
    }
    return nullptr;
}

int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool SceneManager::hasScene(std::string_view name) const { return entry(name) != nullptr; }

const std::string* SceneManager::sceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= buildListSize()) return nullptr;
    return &buildList_[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::load(std::string_view name) {
    if (!hasScene(name)) {
        Log::error("Scenes: no scene called \"{}\" in the build list", name);
        return false;
    }
    pending_.push_back(PendingLoad{std::string(name), false, nullptr});
    return true;
}

bool SceneManager::load(int buildIndex) {
    const std::string* name = sceneNameAt(buildIndex);
    if (!name) {
        Log::error("Scenes: no scene with build index {}", buildIndex);
        return false;
    }
    return load(*name);
}

std::shared_ptr<const SceneLoad> SceneManager::loadAdditive(std::string_view name) {
    auto handle = std::make_shared<SceneLoad>();
    if (!hasScene(name)) {
        Log::error("Scenes: no scene called \"{}\" in the build list", name);
        handle->failed_ = true;
        // Marked done as well as failed, so a caller polling done() does not wait forever.
        handle->done_ = true;
        return handle;
    }
    pending_.push_back(PendingLoad{std::string(name), true, handle});
    return handle;
}

Scene* SceneManager::loadNow(std::string_view name) {
    const BuildEntry* found = entry(name);
    if (!found) {
        Log::error("Scenes: no scene called \"{}\" in the build list", name);
        return nullptr;
    }
    // Unloading comes after the lookup, so an unknown name leaves the loaded scenes untouched.
    unloadAllButPersistent();
    Scene* scene = build(*found);
    active_ = scene;
    return scene;
}

Scene& SceneManager::createEmpty(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(engine_, std::move(name), -1));
    Scene& scene = *scenes_.back();
    // An empty scene becomes active only when no live scene is; it never displaces one.
    if (!active_) active_ = &scene;
    return scene;
}

Scene* SceneManager::build(const BuildEntry& buildEntry) {
    scenes_.push_back(std::make_unique<Scene>(engine_, buildEntry.name, buildIndexOf(buildEntry.name)));
    Scene& scene = *scenes_.back();
    ++scenesBuilt_;
    Lifecycle& lifecycle = engine_.lifecycle();
    // The scene is already in scenes_ here, so lookups made by the builder can find it. The batch
    // brackets the whole builder call.
    lifecycle.beginBatch();
    buildEntry.builder(scene);
    lifecycle.endBatch(scene);
    return &scene;
}

void SceneManager::applyPendingLoads() {
    // The queue is emptied first, so a load requested by a builder waits for the next call instead
    // of changing the list being walked.
    std::vector<PendingLoad> loads = std::exchange(pending_, {});
    for (PendingLoad& request : loads) {
        // Never null: names were checked when queued, and entries are not removed from the build
        // list.
        const BuildEntry* found = entry(request.name);
        if (!request.additive) {
            // This also removes scenes added earlier in the same batch. With additive A followed
            // by single B, A's handle stays done but its scene() reads null.
            unloadAllButPersistent();
            active_ = build(*found);
            continue;
        }
        request.handle->scene_ = build(*found);
        request.handle->done_ = true;
    }
}

void SceneManager::unload(Scene& scene) {
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        if (scenes_[i].get() == &scene) {
            destroyScene(i);
            break;
        }
    }
    // True only if the active scene was the one destroyed or none was set; the first remaining
    // non-persistent scene in load order takes over.
    if (!active_) {
        for (const auto& remaining : scenes_) {
            if (remaining.get() != persistent_) active_ = remaining.get();
            if (active_) break;
        }
    }
}

void SceneManager::destroyScene(std::size_t index) {
    Scene& scene = *scenes_[index];
    if (&scene == persistent_) persistent_ = nullptr;
    engine_.lifecycle().destroySceneNodesNow(scene);
    scenes_.erase(scenes_.begin() + static_cast<std::ptrdiff_t>(index));
}

void SceneManager::unloadAllButPersistent() {
    // Walks backwards because destroyScene erases by index, which shifts only the scenes already
    // visited.
    for (std::size_t i = scenes_.size(); i-- > 0;) {
        if (scenes_[i].get() != persistent_) destroyScene(i);
    }
}

void SceneManager::unloadAll() {
    while (!scenes_.empty()) destroyScene(scenes_.size() - 1);
}

void SceneManager::keepAcrossLoads(Node& node) {
    if (node.parent()) {
        Log::warn("Scenes: only a root node can be kept across loads (\"{}\" has a parent)", node.name());
        return;
    }
    if (!persistent_) {
        scenes_.push_back(std::make_unique<Scene>(engine_, "Persistent", -1));
        persistent_ = scenes_.back().get();
    }
    // A node that is already kept stays where it is among the persistent roots.
    if (node.scene() == persistent_) return;
    std::unique_ptr<Node> moved = node.detach();
    moved->setScene(persistent_);
    persistent_->roots_.push_back(std::move(moved));
}

Scene* SceneManager::sceneByName(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->name() == name) return scene.get();
    }
    return nullptr;
}

Node* SceneManager::findNode(std::string_view name, bool includeInactive) const {
    for (const auto& scene : scenes_) {
        if (Node* found = scene->findNode(name, includeInactive)) return found;
    }
    return nullptr;
}

namespace {

Node* findPathBelow(const Node& node, std::string_view first, std::string_view rest, bool includeInactive) {
    for (const auto& child : node.children()) {
        if (child->destroyed() || (!includeInactive && !child->activeInHierarchy())) continue;
        if (child->name() == first) {
            Node* match = rest.empty() ? child.get() : child->find(rest);
            if (match && (includeInactive || match->activeInHierarchy())) return match;
        }
        // A name match whose remaining path fails does not end the search. For "B/C", a B without
        // C is passed over and a deeper or later B can still match.
        if (Node* found = findPathBelow(*child, first, rest, includeInactive)) return found;
    }
    return nullptr;
}

} // namespace

Node* SceneManager::findPath(std::string_view path, bool includeInactive) const {
    const bool anchored = path.starts_with('/');
    if (anchored) path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "A/B/C" splits into "A" and "B/C". "A" and "A/" both leave the rest empty, so the node named
    // A is itself the match.
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& scene : scenes_) {
        for (const auto& root : scene->roots()) {
            if (root->destroyed() || (!includeInactive && !root->activeInHierarchy())) continue;
            if (root->name() == first) {
                Node* match = rest.empty() ? root.get() : root->find(rest);
                if (match && (includeInactive || match->activeInHierarchy())) return match;
            }
            if (anchored) continue;
            if (Node* found = findPathBelow(*root, first, rest, includeInactive)) return found;
        }
    }
    return nullptr;
}

} // namespace hr
