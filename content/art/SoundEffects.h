#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>

namespace hr {

// The game's sound effects, synthesised; each call builds the same samples again, so keep the
// result (SoundBank does).

/// A one-second loop of a hover engine at its idle pitch; the game raises pitch and volume with thrust.
std::shared_ptr<const AudioClip> synthesiseEngineHum();
/// A bright rising two-note chime for passing a checkpoint.
std::shared_ptr<const AudioClip> synthesiseCheckpoint();
/// A quick high two-note blip for a coin.
std::shared_ptr<const AudioClip> synthesiseCoin();
/// A short soft tick for a button press.
std::shared_ptr<const AudioClip> synthesiseClick();

} // namespace hr
