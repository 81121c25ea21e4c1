#pragma once
#include "engine/audio/AudioClip.h"

#include <memory>

namespace hr {

// Short music loops, synthesised; each is a whole number of bars so it repeats on the beat.

/// Calm arpeggios over a pad: the main menu.
std::shared_ptr<const AudioClip> synthesiseMainMenuMusic();
/// Driving bass, drums and a minor lead: a race.
std::shared_ptr<const AudioClip> synthesiseRaceMusic();
/// A bright rising fanfare: the success screen.
std::shared_ptr<const AudioClip> synthesiseLevelCompleteMusic();
/// A slow falling minor phrase: the failure screen.
std::shared_ptr<const AudioClip> synthesiseLevelFailedMusic();

} // namespace hr
