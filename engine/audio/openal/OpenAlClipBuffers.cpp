/*
 * Converts each clip to 16-bit samples and uploads it on first request, then returns the same
 * buffer for later ones. Buffers live as long as this object, which must go while the context is
 * current and after the voices using them.
 */
#include "engine/audio/openal/OpenAlClipBuffers.h"

#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace hr {
namespace {

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float sample) {
        // Clamped first, so the result fits 16 bits: 1.0 and 2.0 both give 32767, -1.0 gives
        // -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

} // namespace

OpenAlClipBuffers::~OpenAlClipBuffers() {
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
}

unsigned OpenAlClipBuffers::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Clips refused for their sample rate have no samples, so they end here too.
    if (!clip || clip->samples().empty()) return 0;
    if (const auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<std::int16_t> pcm = toPcm16(clip->samples());
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
    buffers_.emplace(clip.get(), Entry{buffer, clip});
    return buffer;
}

} // namespace hr
