/*
 * Forwards to the engine, which owns the backend; passing null to the engine is how the silent one
 * comes back.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"

namespace hr {

AudioBackend& audioBackend(Engine& engine) { return engine.audio(); }

void installAudioBackend(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    engine.setAudioBackend(std::move(backend));
}

void uninstallAudioBackend(Engine& engine) { engine.setAudioBackend(nullptr); }

} // namespace hr
