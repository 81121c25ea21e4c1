/*
 * Flattens a scene's optional environment and optional light into one value with absence already
 * resolved: a missing environment reads as a default-constructed one, and a missing light leaves
 * the struct's own initial direction and black.
 */
#include "engine/render/gl/WorldLook.h"

#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/gl/RenderScene.h"

namespace hr {

WorldLook WorldLook::of(const RenderScene& scene) {
    static const Environment defaults;
    const Environment& environment = scene.environment() ? *scene.environment() : defaults;
    WorldLook look;
    look.skyTop = environment.skyTopColor;
    look.skyHorizon = environment.skyHorizonColor;
    look.ambient = environment.ambientColor;
    look.fogColor = environment.fogColor;
    look.fogDensity = environment.fog ? environment.fogDensity : 0.0f;
    if (const Light* light = scene.light()) {
        look.lightDirection = normalized(light->direction());
        const float k = light->intensity;
        // Intensity scales the three colour channels but not the fourth: red 0.8 at intensity 0.5
        // becomes 0.4.
        look.lightColor = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
    }
    return look;
}

} // namespace hr
