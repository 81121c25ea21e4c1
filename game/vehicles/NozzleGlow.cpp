#include "game/vehicles/NozzleGlow.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/vehicles/IShip.h"

#include <algorithm>

namespace hr {
namespace {

// A turbo thrusts this much above full thrust (the flight models' turbo multiplier less one).
constexpr float kTurboHeadroom = 0.3f;

} // namespace

void NozzleGlow::onCreated() { ships_ = node().getComponents<IShip>(); }

// Whichever flight component is flying the ship works its engines; the other idles.
float NozzleGlow::engineLoad() const {
    float load = 0;
    for (const IShip* ship : ships_) load = std::max(load, ship->engineLoad());
    return load;
}

void NozzleGlow::onFrame() {
    MeshRenderer* renderer = nozzles.get();
    if (!renderer || !engine().framesSeen()) return; // only seen: headless it need not change
    const float load = engineLoad();
    const float shine = kIdle + (1 - kIdle) * std::clamp(load, 0.0f, 1.0f);
    const float white = kTurboWhite * std::clamp((load - 1) / kTurboHeadroom, 0.0f, 1.0f);
    renderer->material.color = {shine, shine, shine, 1};
    renderer->material.emissionColor = Color::white();
    renderer->material.emissionIntensity = white;
}

} // namespace hr
