#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace hr {

/// Draws a shared mesh with its own material at its node's transform.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material)
        : mesh(std::move(mesh)), material(material) {}

    /// Shared between every renderer of the same shape.
    std::shared_ptr<const Mesh> mesh;
    /// Per renderer, so recolouring one object leaves the others alone.
    Material material;
    /// Drawn around each camera across the ground (its x and z follow the eye), like the sky: for
    /// a skyline that is never reached. Its node places it in height and turn.
    bool followsEye = false;

    /// What the renderer draws: active, enabled and holding a non-empty mesh.
    bool isDrawn() const { return isActiveAndEnabled() && mesh && !mesh->empty(); }
};

} // namespace hr
