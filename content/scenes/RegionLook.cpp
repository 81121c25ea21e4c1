/*
 * Keeps a table of region looks, applies one to a scene as sky, fog and sunlight, and picks the
 * catalogue that scene builders read. The table is constant, so looks are handed out by reference.
 */
#include "content/scenes/RegionLook.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "game/data/DefaultCatalogue.h"
#include "game/data/GameManager.h"

namespace hr {
namespace {

// Night harbour, violet dusk and a cold dawn.
const RegionLook kRegions[] = {
    {{0.01f, 0.02f, 0.08f, 1}, {0.05f, 0.10f, 0.25f, 1}, {0.04f, 0.07f, 0.16f, 1}, 0.0030f, {0.7f, 0.8f, 1.0f, 1}},
    {{0.05f, 0.01f, 0.10f, 1}, {0.35f, 0.10f, 0.35f, 1}, {0.20f, 0.06f, 0.22f, 1}, 0.0035f, {1.0f, 0.7f, 0.8f, 1}},
    {{0.02f, 0.06f, 0.12f, 1}, {0.45f, 0.55f, 0.65f, 1}, {0.30f, 0.38f, 0.46f, 1}, 0.0025f, {1.0f, 0.95f, 0.85f, 1}},
};

} // namespace

const RegionLook& regionLook(int region) {
    constexpr int count = static_cast<int>(sizeof(kRegions) / sizeof(kRegions[0]));
    // Adding count keeps the index from going negative, as a C++ remainder takes the sign of the
    // dividend. With three looks, region 4 gives 0, the first, and region 0 gives -1, then 2, the
    // last.
    return kRegions[((region - 1) % count + count) % count];
}

void addEnvironment(Scene& scene, const RegionLook& look) {
    Node& node = scene.createRoot("Environment");
    auto& environment = node.addComponent<Environment>();
    environment.skyTopColor = look.skyTop;
    environment.skyHorizonColor = look.skyHorizon;
    environment.fogColor = look.fog;
    environment.fogDensity = look.fogDensity;
    Node& sun = scene.createRoot("Sun");
    sun.setRotation(fromEuler(50, 30, 0));
    sun.addComponent<Light>().color = look.sun;
}

const GameSettings& sceneCatalogue() {
    if (GameManager::Instance) return GameManager::Instance->GameSettings();
    // Built once, on the first call that finds no manager, then kept so that the returned
    // reference stays valid.
    static const GameSettings fallback = defaultCatalogue();
    return fallback;
}

} // namespace hr
