#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/openal/OpenAlClipBuffers.h"
#include "engine/audio/openal/OpenAlDevice.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

namespace hr {

/// Sound through OpenAL Soft. Each AudioSource gets its own voice for its clip (created when it
/// first plays) and its one-shots share a fixed pool of voices. Sources are heard as they are
/// (not placed in space: the engine has no 3D sound setting yet); the listener still follows its
/// node. The AudioSource's own clock stays the truth; this backend only follows it.
class OpenAlBackend final : public AudioBackend {
public:
    static constexpr int kOneShotVoices = 24;

    /// Null (with a log line) when OpenAL cannot start at all.
    static std::unique_ptr<OpenAlBackend> open(SoundDevice kind);
    ~OpenAlBackend() override;

    bool audible() const override { return device_->audible(); }

    void play(const AudioSource& source) override;
    void pause(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void update(const AudioSource& source) override;
    void playOneShot(const AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale) override;
    void release(const AudioSource& source) override;
    void updateListener(const AudioListener& listener) override;

    /// See OpenAlDevice::renderLoopback.
    bool renderLoopback(std::span<float> stereo) { return device_->renderLoopback(stereo); }
    /// Voices sounding right now (clip voices and one-shots), as OpenAL reports them.
    int voicesPlaying() const;

private:
    struct OneShotVoice {
        unsigned source = 0;
        const AudioSource* owner = nullptr;
        float volumeScale = 1;
        std::uint64_t started = 0;
    };

    explicit OpenAlBackend(std::unique_ptr<OpenAlDevice> device);
    unsigned clipVoice(const AudioSource& source);
    OneShotVoice& freeOneShotVoice();
    static void applySettings(unsigned voice, const AudioSource& source, float volumeScale);

    std::unique_ptr<OpenAlDevice> device_;
    OpenAlClipBuffers buffers_;
    std::unordered_map<const AudioSource*, unsigned> clipVoices_;
    std::array<OneShotVoice, kOneShotVoices> oneShots_{};
    std::uint64_t oneShotsStarted_ = 0;
};

} // namespace hr
