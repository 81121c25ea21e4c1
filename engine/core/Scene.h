#pragma once
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hr {

class Engine;

/// A loaded scene: a name, its build index and its root nodes in creation order.
class Scene : public Tracked {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene() override;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }

    Node& createRoot(std::string name);
    const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
    /// A node by path of names from a root ("Canvas/PausePanel/ResumeBtn").
    Node* findByPath(std::string_view path) const;
    /// The first node with that name, depth first over the roots.
    Node* findNode(std::string_view name, bool includeInactive = false) const;

    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (T* found = root->getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& root : roots_) {
            for (T* component : root->getComponentsInChildren<T>(includeInactive)) found.push_back(component);
        }
        return found;
    }

private:
    friend class Node;
    friend class SceneManager;
    friend class Lifecycle;

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Node>> roots_;
};

} // namespace hr
