#pragma once
#include "engine/ui/Color.h"

namespace hr {

class Scene;
struct GameSettings;

/// The sky, fog and sun of a region's scenes.
struct RegionLook {
    Color skyTop, skyHorizon, fog;
    float fogDensity;
    Color sun;
};

/// The look of region n (1-based; wraps past the last look).
const RegionLook& regionLook(int region);

/// Adds the scene's "Environment" (sky and fog) and its "Sun".
void addEnvironment(Scene& scene, const RegionLook& look);

/// The catalogue scene builders read: the persistent game manager's, else the built-in one.
const GameSettings& sceneCatalogue();

} // namespace hr
