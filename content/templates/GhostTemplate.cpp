#include "content/templates/GhostTemplate.h"

#include "content/art/ShipModel.h"
#include "engine/core/Node.h"
#include "engine/core/Templates.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>

#include <memory>

namespace hr {
namespace {

// A pale cyan see-through hull: plainly not a racer, still the shape of the ship that flew the run.
const Material kGhostLook{{0.55f, 0.85f, 1.0f, 0.35f}, {0.3f, 0.8f, 1.0f, 1}, 0.6f, false};

void buildGhost(Node& root, const ShipFile& ship) {
    Node& body = root.addChild("Body");
    body.addComponent<MeshRenderer>(std::make_shared<const Mesh>(shipModel(ship.shape).body), kGhostLook);
    // Drawn by the ship camera, with the racers' field of view.
    root.setLayerRecursively(PhysicsLayers::Ship);
}

} // namespace

void addGhostTemplates(Templates& templates, const std::vector<ShipFile>& ships) {
    for (std::size_t i = 0; i < ships.size(); ++i) {
        templates.add(fmt::format("Ghosts/{}", i + 1), [ship = ships[i]](Node& root) { buildGhost(root, ship); });
    }
}

} // namespace hr
