#pragma once
#include <string>
#include <vector>

namespace hr {

/// Mono PCM sound in floats (-1..1); shared between sources through std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    /// A sample rate of 0 or less is refused with an error line and leaves the clip silent (length 0).
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    /// Duration in seconds.
    float length() const { return length_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
    float length_;
};

} // namespace hr
