#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/math/Random.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hr {

/// Wave shapes of the tone generator; the two noises come from a seeded generator, so every
/// build of a sound is the same.
enum class Wave { Sine, Triangle, Square, Saw, Noise, BrightNoise };

/// Attack, decay and release in seconds; sustain as a share of the peak.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.7f;
    float release = 0.08f;
};

/// One note: held for `duration` seconds from `start`, then released.
struct Tone {
    float start = 0;
    float duration = 0.1f;
    float frequency = 440;
    /// Where the pitch glides to over the held part (exponentially); 0 keeps it steady.
    float endFrequency = 0;
    Wave wave = Wave::Sine;
    float amplitude = 0.5f;
    Envelope envelope;
};

/// Frequency in Hz of a MIDI note number (69 is A4 = 440 Hz).
float noteFrequency(int midiNote);

/// A mono buffer that tones are mixed into. A looping buffer wraps what rings past its end onto
/// its start, so the clip repeats without a click.
class SynthBuffer {
public:
    SynthBuffer(int sampleRate, float seconds, bool loop, std::uint64_t noiseSeed = 1);

    void add(const Tone& tone);
    /// Mixes another buffer of the same rate in, from its first sample, at a gain.
    void mix(const SynthBuffer& other, float gain);
    /// A one-pole low-pass over the whole buffer (softens bright waves, keeps the loop seamless).
    void lowPass(float cutoffHz);
    /// Scales the buffer so that its loudest sample reaches peak; a silent buffer stays silent.
    void normalize(float peak);

    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::shared_ptr<const AudioClip> toClip(std::string name) const;

private:
    float waveSample(Wave wave, float phase);
    void write(long index, float value);

    int sampleRate_;
    bool loop_;
    std::vector<float> samples_;
    Random noise_;
    float lastNoise_ = 0;
};

} // namespace hr
