#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hr {

class Engine;
class Scene;

/// An object of a scene: name, tag, layer, active flag, transform, children and components.
class Node : public Tracked {
public:
    Node(Engine& engine, Scene* scene, std::string name);
    ~Node() override;

    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    /// Layers 0 to 31; other values are clamped into that range.
    void setLayer(int layer);
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Local transform, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat rotation);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale);

    // World transform, derived through the parents; read in every hot loop, so the kept value is inline.
    Vec3 position() const { return !parent_ ? localPosition_ : worldPositionKnown_ ? worldPosition_ : derivePosition(); }
    void setPosition(Vec3 position);
    Quat rotation() const { return !parent_ ? localRotation_ : worldRotationKnown_ ? worldRotation_ : deriveRotation(); }
    void setRotation(Quat rotation);
    void setPositionAndRotation(Vec3 position, Quat rotation);
    Vec3 lossyScale() const;
    Vec3 right() const;
    Vec3 up() const;
    Vec3 forward() const;
    Vec3 transformPoint(Vec3 localPoint) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;
    Vec3 transformDirection(Vec3 localDirection) const;
    Vec3 inverseTransformDirection(Vec3 worldDirection) const;
    /// Changes whenever this node's own local transform is set from code.
    std::uint32_t transformVersion() const { return transformVersion_; }
    /// Changes whenever its world transform may have: its own or an ancestor's transform was set, or a parent changed.
    std::uint32_t worldVersion() const { return worldVersion_; }

    // Hierarchy.
    Node* parent() const { return parent_; }
    /// Moves the node under another parent (null: a root of its scene), keeping its world pose if asked.
    void setParent(Node* parent, bool keepWorldPose = true);
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t index) const { return *children_[index]; }
    Node& addChild(std::string name);
    int siblingIndex() const;
    bool isChildOf(const Node& ancestor) const;
    /// A direct child by name, active or not.
    Node* findChild(std::string_view name) const;
    /// A descendant by relative path of names ("Panel/Ok-Button"), active or not.
    Node* find(std::string_view path) const;
    /// The first descendant with that name, depth first (this node excluded).
    Node* findDescendant(std::string_view name, bool includeInactive = true) const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->passHooks_ = Component::passHooksOf<T>();
        component->hearsTouches_ = Component::touchHooksOf<T>();
        T& added = *component;
        attach(std::move(component));
        return added;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Those of the components whose type has a trigger or contact hook, in the same order: a touch
    /// is told to these alone.
    const std::vector<Component*>& touchListeners() const { return touchListeners_; }

    template <class T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed_) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        collectComponents(found, false, true);
        return found;
    }

    /// This node or the first descendant (depth first) with such a component; active nodes only unless asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* here = getComponent<T>()) return here;
        for (const auto& child : children_) {
            if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectComponents(found, true, includeInactive);
        return found;
    }

    /// This node or the nearest ancestor with such a component; active nodes only unless asked.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Node* node = this; node; node = node->parent_) {
            if (!includeInactive && !node->activeInHierarchy_) continue;
            if (T* found = node->getComponent<T>()) return found;
        }
        return nullptr;
    }

    /// Destroys the node and everything under it at the end of the frame, or after a delay in game time.
    void destroy(float delaySeconds = 0);
    bool destroyed() const { return destroyed_; }

private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;

    void attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy();
    void setScene(Scene* scene);
    std::unique_ptr<Node> detach();
    std::vector<std::unique_ptr<Node>>& siblings();
    void touchTransform();
    void worldTransformChanged();
    void notePlainness();
    Vec3 derivePosition() const;
    Quat deriveRotation() const;

    template <class T>
    void collectComponents(std::vector<T*>& found, bool recursive, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->destroyed_) found.push_back(match);
        }
        if (!recursive) return;
        for (const auto& child : children_) child->collectComponents(found, true, includeInactive);
    }

    Engine* engine_;
    Scene* scene_;
    Node* parent_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    bool plain_ = true; // no turn and a unit scale: points pass through by the shift alone
    std::uint32_t transformVersion_ = 0;
    std::uint32_t worldVersion_ = 0;
    // World values as last derived; valid until this node or an ancestor moves.
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable bool worldPositionKnown_ = false;
    mutable bool worldRotationKnown_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Component*> touchListeners_;
};

} // namespace hr
