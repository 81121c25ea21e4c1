#pragma once

namespace hr {

class Engine;

/// Template paths of the short-lived effects that track objects and ships copy.
inline constexpr const char* kCoinPickupTemplate = "Effects/CoinPickup";
inline constexpr const char* kSparksTemplate = "Effects/Sparks";

/// Registers the effect templates: a coin pick-up (a chime and a golden burst) and scrape sparks.
void addEffectTemplates(Engine& engine);

} // namespace hr
