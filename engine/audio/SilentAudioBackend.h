#pragma once
#include "engine/audio/AudioBackend.h"

namespace hr {

/// Plays nothing: headless runs, tests and machines without a sound device.
class SilentAudioBackend final : public AudioBackend {
public:
    bool audible() const override { return false; }
    void play(const AudioSource&) override {}
    void pause(const AudioSource&) override {}
    void stop(const AudioSource&) override {}
    void update(const AudioSource&) override {}
    void playOneShot(const AudioSource&, const std::shared_ptr<const AudioClip>&, float) override {}
    void release(const AudioSource&) override {}
    void updateListener(const AudioListener&) override {}
};

} // namespace hr
