/*
 * Takes over a clip's samples and fixes its length once, 0 when nothing can play.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace hr {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)), length_(0) {
    if (sampleRate_ <= 0) {
        Log::error("Audio clip \"{}\" has sample rate {}; it stays silent", name_, sampleRate_);
        sampleRate_ = 0;
        samples_.clear();
        return;
    }
    // Mono, so one float is one step: 22050 samples at 44100 Hz last 0.5 s.
    length_ = static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

} // namespace hr
