#pragma once
#include <memory>

namespace hr {

class AudioClip;
class AudioListener;
class AudioSource;
class Engine;

/// Where sound actually plays. Sources keep their own playback clock (the truth the game sees,
/// deterministic headless) and tell the backend what to do; a device backend follows them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Whether anything is heard: a silent backend needs no clips synthesised.
    virtual bool audible() const { return true; }

    /// The source starts or resumes its clip at its current playback time.
    virtual void play(const AudioSource& source) = 0;
    virtual void pause(const AudioSource& source) = 0;
    /// The clip and every one-shot of the source stop.
    virtual void stop(const AudioSource& source) = 0;
    /// Once a frame while the source sounds, the frame it falls silent included: volume, pitch,
    /// mute and loop may have changed, and a source no longer playing has reached its clip's end.
    virtual void update(const AudioSource& source) = 0;
    /// A clip played once on top of whatever the source plays, at volumeScale × the source's effective volume.
    virtual void playOneShot(const AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale) = 0;
    /// The source is going away: drop whatever voices it holds.
    virtual void release(const AudioSource& source) = 0;
    /// Once a frame: where the listener is and which way it faces.
    virtual void updateListener(const AudioListener& listener) = 0;
};

/// The backend of this engine: the installed one, else a shared silent one.
AudioBackend& audioBackend(Engine& engine);
/// Replaces this engine's backend (the engine owns it).
void installAudioBackend(Engine& engine, std::unique_ptr<AudioBackend> backend);
/// Back to the silent backend.
void uninstallAudioBackend(Engine& engine);

} // namespace hr
