#pragma once
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Engine;

using SceneBuilder = std::function<void(Scene&)>;

/// Completion flag of an additive load; done() turns true at the end of the frame that loads it.
class SceneLoad {
public:
    bool done() const { return done_; }
    bool failed() const { return failed_; }
    Scene* scene() const { return scene_.get(); }

private:
    friend class SceneManager;
    bool done_ = false;
    bool failed_ = false;
    Ref<Scene> scene_;
};

/// The build list of scenes, the loaded scenes, and scene loads applied at the frame's scene step.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// Adds a scene to the build list; its build index is its position in the list.
    void addToBuildList(std::string name, SceneBuilder builder);
    int buildListSize() const { return static_cast<int>(buildList_.size()); }
    bool hasScene(std::string_view name) const;
    const std::string* sceneNameAt(int buildIndex) const;

    /// Replaces every loaded scene (persistent nodes stay) at this frame's scene step.
    bool load(std::string_view name);
    bool load(int buildIndex);
    /// Adds a scene beside the loaded ones at this frame's scene step.
    std::shared_ptr<const SceneLoad> loadAdditive(std::string_view name);
    /// Builds and activates a scene right away, replacing the loaded ones; for start-up and tests.
    Scene* loadNow(std::string_view name);
    /// An empty scene created right away; for tests and tools.
    Scene& createEmpty(std::string name);
    void unload(Scene& scene);

    Scene* activeScene() const { return active_.get(); }
    void setActiveScene(Scene& scene) { active_ = &scene; }
    Scene* sceneByName(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    /// How many scenes have been built so far: a frame that builds one is no measure of drawing.
    int scenesBuilt() const { return scenesBuilt_; }

    /// Keeps a root node alive across single loads by moving it into the persistent scene.
    void keepAcrossLoads(Node& node);
    Scene* persistentScene() const { return persistent_; }

    /// The first node with that name in the loaded scenes, in load order.
    Node* findNode(std::string_view name, bool includeInactive = false) const;
    /// "A/B/C" matches C under B under A anywhere (first match, scenes in load order, depth first);
    /// a leading "/" anchors A at a scene root.
    Node* findPath(std::string_view path, bool includeInactive = true) const;

    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (const auto& scene : scenes_) {
            if (T* found = scene->findComponent<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& scene : scenes_) {
            for (T* component : scene->findComponents<T>(includeInactive)) found.push_back(component);
        }
        return found;
    }

    /// Applies the loads requested this frame; the engine calls it at the scene step.
    void applyPendingLoads();
    /// Destroys every scene, persistent one included; the engine calls it at shut-down.
    void unloadAll();

private:
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        std::string name;
        bool additive;
        std::shared_ptr<SceneLoad> handle;
    };

    const BuildEntry* entry(std::string_view name) const;
    int buildIndexOf(std::string_view name) const;
    Scene* build(const BuildEntry& entry);
    void unloadAllButPersistent();
    void destroyScene(std::size_t index);

    Engine& engine_;
    std::vector<BuildEntry> buildList_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<PendingLoad> pending_;
    int scenesBuilt_ = 0;
    Ref<Scene> active_;
    Scene* persistent_ = nullptr;
};

} // namespace hr
