/*
 * Adds enveloped waves into a buffer of samples that can then be mixed, filtered, scaled and
 * copied out as a clip. Each tone advances a phase counted in cycles, from 0 up to 1, and writes
 * its samples on top of what is there. A looping buffer wraps writes past its end to its start,
 * while others drop them.
 */
#include "content/art/Synth.h"

#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

// Rounds off the jump of a square or saw wave (polyBLEP), so high notes do not alias into hiss.
float blepCorrection(float phase, float step) {
    // `step` is the phase covered by one sample, so only the samples next to the jump change.
    // Right after it the correction is -1 and right before it nearly 1, which pulls a saw to zero
    // on both sides.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const float t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// `held` is when the release begins. It fades from the level reached by then, so a note released
// mid-attack or mid-decay does not jump. The tiny minimums avoid dividing by zero for stages of no
// length.
float envelopeAt(const Envelope& envelope, float time, float held) {
    if (time < 0) return 0;
    const auto heldLevel = [&](float t) {
        if (t < envelope.attack) return t / std::max(envelope.attack, 1e-5f);
        const float intoDecay = (t - envelope.attack) / std::max(envelope.decay, 1e-5f);
        return intoDecay >= 1 ? envelope.sustain : 1 + (envelope.sustain - 1) * intoDecay;
    };
    if (time < held) return heldLevel(time);
    const float intoRelease = (time - held) / std::max(envelope.release, 1e-5f);
    return intoRelease >= 1 ? 0 : heldLevel(held) * (1 - intoRelease);
}

} // namespace

// Equal temperament: note 69 is 440 Hz and each 12 notes double it, so 81 is 880 Hz.
float noteFrequency(int midiNote) { return 440.0f * std::exp2(static_cast<float>(midiNote - 69) / 12.0f); }

SynthBuffer::SynthBuffer(int sampleRate, float seconds, bool loop, std::uint64_t noiseSeed)
    : sampleRate_(sampleRate),
      loop_(loop),
      samples_(static_cast<std::size_t>(std::max(0L, std::lround(seconds * static_cast<float>(sampleRate)))), 0.0f),
      noise_(noiseSeed) {}

float SynthBuffer::waveSample(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine: return std::sin(2 * kPi * phase);
    case Wave::Triangle: return 1 - 4 * std::fabs(phase - 0.5f);
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw: return 2 * phase - 1;
    case Wave::Noise: return noise_.range(-1.0f, 1.0f);
    case Wave::BrightNoise: {
        // The difference of successive samples keeps the hiss and drops the rumble.
        const float next = noise_.range(-1.0f, 1.0f);
        // Halving keeps the difference of two values within -1 to 1. The last value carries over
        // between tones, so the order of adding them affects the noise.
        const float bright = 0.5f * (next - lastNoise_);
        lastNoise_ = next;
        return bright;
    }
    }
    return 0;
}

void SynthBuffer::write(long index, float value) {
    const long size = static_cast<long>(samples_.size());
    if (size == 0) return;
    // The remainder of a negative index is negative in C++, hence the second wrap: -1 in a buffer
    // of 22050 becomes 22049.
    if (loop_) index = ((index % size) + size) % size;
    else if (index < 0 || index >= size) return;
    samples_[static_cast<std::size_t>(index)] += value;
}

void SynthBuffer::add(const Tone& tone) {
    const float rate = static_cast<float>(sampleRate_);
    // The release comes on top of the duration, so a tone sounds longer than `duration` alone.
    const float length = tone.duration + tone.envelope.release;
    const long first = std::lround(tone.start * rate);
    const long count = std::lround(length * rate);
    const bool glides = tone.endFrequency > 0 && tone.endFrequency != tone.frequency;
    const float glideRatio = glides ? tone.endFrequency / tone.frequency : 1.0f;
    float phase = 0;
    for (long i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / rate;
        const float glide = tone.duration > 0 ? clamp01(time / tone.duration) : 1.0f;
        // Pitch glides by equal ratios, not equal hertz: from 1900 to 900 it passes about 1308
        // halfway.
        const float frequency = glides ? tone.frequency * std::pow(glideRatio, glide) : tone.frequency;
        const float step = frequency / rate;
        float value = waveSample(tone.wave, phase);
        // A square wave jumps up at phase 0 and down at 0.5, so the second correction is shifted
        // by half a cycle and subtracted.
        if (tone.wave == Wave::Square) value += blepCorrection(phase, step) - blepCorrection(std::fmod(phase + 0.5f, 1.0f), step);
        if (tone.wave == Wave::Saw) value -= blepCorrection(phase, step);
        write(first + i, value * tone.amplitude * envelopeAt(tone.envelope, time, tone.duration));
        // Phase accumulates step by step, so a changing frequency bends the wave without breaking
        // it.
        phase += step;
        phase -= std::floor(phase);
    }
}

// Matches samples by index without resampling, so both buffers need the same rate; whatever the
// longer one has left over is ignored.
void SynthBuffer::mix(const SynthBuffer& other, float gain) {
    const std::size_t count = std::min(samples_.size(), other.samples_.size());
    for (std::size_t i = 0; i < count; ++i) samples_[i] += other.samples_[i] * gain;
}

void SynthBuffer::lowPass(float cutoffHz) {
    if (samples_.empty()) return;
    // The share of the gap to the input closed per sample: 1800 Hz at a rate of 22050 gives about
    // 0.40, and a lower cutoff gives less.
    const float alpha = 1 - std::exp(-2 * kPi * cutoffHz / static_cast<float>(sampleRate_));
    // A looping buffer starts the filter from its settled end, so the seam matches.
    float state = 0;
    if (loop_) {
        for (float sample : samples_) state += alpha * (sample - state);
    }
    for (float& sample : samples_) {
        state += alpha * (sample - state);
        sample = state;
    }
}

void SynthBuffer::normalize(float peak) {
    float loudest = 0;
    for (float sample : samples_) loudest = std::max(loudest, std::fabs(sample));
    // Silence has no peak to scale and would divide by zero.
    if (loudest <= 0) return;
    const float gain = peak / loudest;
    for (float& sample : samples_) sample *= gain;
}

std::shared_ptr<const AudioClip> SynthBuffer::toClip(std::string name) const {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate_, samples_);
}

} // namespace hr
