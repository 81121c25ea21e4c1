/*
 * Registers two builders that fill an empty node with a short particle effect, the coin one with a
 * sound as well. Registration stores the builders; they run when a template is built.
 */
#include "content/templates/EffectTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/ParticleEmitter.h"
#include "game/data/GameManager.h"

namespace hr {
namespace {

void buildCoinPickup(Node& root, Engine& engine) {
    auto& sound = root.addComponent<AudioSource>();
    sound.playOnAwake = false;
    // Looked up at build time, so a GameManager must exist by then; without one the source is left
    // with no clip.
    if (GameManager::Instance) sound.setClip(engine.clips().find(GameManager::Instance->GameSettings().soundClips.coinCollection));
    auto& burst = root.addComponent<ParticleEmitter>(48);
    burst.rate = 90; // sprays until the coin removes the effect a moment later
    burst.startSpeed = 6;
    // At 90 a second for 0.4 s each, about 36 particles live at once, under the 48 given to the
    // emitter.
    burst.lifetime = 0.4f;
    burst.startSize = 0.35f;
    burst.spreadAngle = 180;
    burst.color = {1.0f, 0.82f, 0.2f, 1};
    burst.playOnAwake = true;
}

void buildSparks(Node& root) {
    auto& sparks = root.addComponent<ParticleEmitter>(64);
    sparks.rate = 160;
    sparks.startSpeed = 9;
    sparks.lifetime = 0.18f;
    sparks.startSize = 0.18f;
    sparks.spreadAngle = 35;
    sparks.gravityModifier = 1;
    sparks.color = {1.0f, 0.65f, 0.2f, 1};
}

} // namespace

void addEffectTemplates(Engine& engine) {
    engine.templates().add(kCoinPickupTemplate, [&engine](Node& root) { buildCoinPickup(root, engine); });
    engine.templates().add(kSparksTemplate, [](Node& root) { buildSparks(root); });
}

} // namespace hr
