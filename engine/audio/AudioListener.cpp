/*
 * Passes the listener to the engine's backend on each late frame.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioBackend.h"

namespace hr {

void AudioListener::onLateFrame() { audioBackend(engine()).updateListener(*this); }

} // namespace hr
