#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>
#include <vector>

namespace hr {

class Engine;

/// Plays one clip (optionally looping) plus a few one-shots on top. Playback follows real frame
/// time × pitch, not game time: music and engine sound carry on while a panel freezes the game,
/// which is why the pause panel mutes sources instead of relying on the time scale.
class AudioSource : public Component {
public:
    /// One-shots that can sound at once on one source; a further one replaces the nearest to its end.
    static constexpr int kMaxOneShots = 8;

    float volume = 1;
    /// Playback speed and pitch factor; 0 or less holds the playback where it is.
    float pitch = 1;
    bool loop = false;
    /// Silences the source; playback carries on, so unmuting resumes where it would be.
    bool mute = false;
    /// Starts the clip whenever the source becomes active.
    bool playOnAwake = true;
    /// Follows the player's music volume rather than the effects volume.
    bool music = false;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    /// Sets the clip; a source that was playing stops.
    void setClip(std::shared_ptr<const AudioClip> clip);

    /// Plays the clip from its start; without a clip (or with an empty one) nothing plays.
    void play();
    void stop();
    /// Holds the playback time; unPause goes on from there.
    void pause();
    void unPause();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    /// Playback time in seconds into the clip.
    float time() const { return time_; }

    /// Plays clip once on top of the current clip, at volumeScale × volume.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    int oneShotCount() const { return oneShotCount_; }

    /// The volume the listener hears: 0 when muted, else volume clamped to 0..1 times the player's
    /// volume for its kind of sound.
    float effectiveVolume() const;

    void onActivated() override;
    void onDeactivated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float remaining = 0;
    };

    void advanceClip(float seconds);
    void advanceOneShots(float seconds);
    void clearOneShots();

    std::shared_ptr<const AudioClip> clip_;
    State state_ = State::Stopped;
    float time_ = 0;
    std::array<OneShot, kMaxOneShots> oneShots_;
    int oneShotCount_ = 0;
};

/// Every source in the loaded scenes, inactive ones and the persistent scene's included.
std::vector<AudioSource*> allAudioSources(Engine& engine);

} // namespace hr
