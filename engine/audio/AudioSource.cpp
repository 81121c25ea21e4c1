/*
 * Keeps a playback clock for one clip and countdowns for its one-shots, and passes changes on to
 * the engine's backend. The state is changed before the backend is called, because the backend
 * reads time, volume and state from the source it is given. Each frame moves the clock and the
 * countdowns by the same seconds, then sends one update. A clip starts only if its length is above
 * 0, which the looping code relies on.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace hr {
namespace {

bool playable(const std::shared_ptr<const AudioClip>& clip, const Node& node) {
    if (!clip) return false;
    if (clip->length() > 0) return true;
    Log::warn("Audio clip \"{}\" on {} is empty; nothing plays", clip->name(), node.name());
    return false;
}

} // namespace

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Paused counts too: otherwise unPause would carry on in the new clip at the old one's time.
    if (state_ != State::Stopped) {
        state_ = State::Stopped;
        time_ = 0;
        audioBackend(engine()).stop(*this);
    }
    clip_ = std::move(clip);
}

void AudioSource::play() {
    if (!playable(clip_, node())) return;
    if (!isActiveAndEnabled()) {
        Log::warn("Audio source on {} is inactive; \"{}\" does not play", node().name(), clip_->name());
        return;
    }
    time_ = 0;
    state_ = State::Playing;
    audioBackend(engine()).play(*this);
}

void AudioSource::stop() {
    // Taken before the state is cleared, so that stopping an already silent source sends the
    // backend nothing.
    const bool sounding = state_ != State::Stopped || oneShotCount_ > 0;
    state_ = State::Stopped;
    time_ = 0;
    clearOneShots();
    if (sounding) audioBackend(engine()).stop(*this);
}

void AudioSource::pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    audioBackend(engine()).pause(*this);
}

void AudioSource::unPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // The same call as a fresh start; time_ was left alone, so the backend goes on from there.
    audioBackend(engine()).play(*this);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!playable(clip, node())) return;
    if (!isActiveAndEnabled()) {
        Log::warn("Audio source on {} is inactive; one-shot \"{}\" does not play", node().name(), clip->name());
        return;
    }
    OneShot* slot = nullptr;
    if (oneShotCount_ < kMaxOneShots) {
        slot = &oneShots_[static_cast<std::size_t>(oneShotCount_++)];
    } else {
        // All voices busy: the one closest to its end is missed least.
        slot = &*std::min_element(oneShots_.begin(), oneShots_.end(),
                                  [](const OneShot& a, const OneShot& b) { return a.remaining < b.remaining; });
    }
    // Must come before the move below, which empties clip.
    slot->remaining = clip->length();
    slot->clip = std::move(clip);
    audioBackend(engine()).playOneShot(*this, slot->clip, volumeScale);
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.0f;
    const AudioMix& mix = engine().audioMix();
    // Each factor is clamped by itself: volume 1.5 with a mix of 0.8 gives 0.8, not 1.2.
    return clamp01(volume) * clamp01(music ? mix.music : mix.effects);
}

void AudioSource::onActivated() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDeactivated() { stop(); }

void AudioSource::onFrame() {
    // Decided before the clocks move, so the frame in which the last sound ends still reaches
    // update.
    const bool sounding = state_ == State::Playing || oneShotCount_ > 0;
    if (!sounding) return;
    // In clip seconds: a 0.02 s frame at pitch 1.5 moves 0.03 s on; a negative pitch counts as 0.
    const float seconds = engine().time().unscaledDeltaTime() * std::max(pitch, 0.0f);
    if (state_ == State::Playing) advanceClip(seconds);
    advanceOneShots(seconds);
    audioBackend(engine()).update(*this);
}

void AudioSource::onDestroyed() { audioBackend(engine()).release(*this); }

void AudioSource::advanceClip(float seconds) {
    time_ += seconds;
    const float length = clip_->length();
    if (time_ < length) return;
    if (loop) {
        // Keeps the overshoot, even over several rounds: 9.5 s into a 4 s clip becomes 1.5 s.
        time_ = std::fmod(time_, length);
        return;
    }
    // The backend learns of the end from this frame's update; one-shots carry on.
    state_ = State::Stopped;
    time_ = 0;
}

void AudioSource::advanceOneShots(float seconds) {
    for (int i = 0; i < oneShotCount_;) {
        OneShot& shot = oneShots_[static_cast<std::size_t>(i)];
        shot.remaining -= seconds;
        if (shot.remaining > 0) {
            ++i;
            continue;
        }
        // The last one-shot fills the gap, and i stays put because that one has not been counted
        // down this frame yet.
        OneShot& last = oneShots_[static_cast<std::size_t>(--oneShotCount_)];
        shot = std::move(last);
        last = {};
    }
}

void AudioSource::clearOneShots() {
    for (OneShot& shot : oneShots_) shot = {};
    oneShotCount_ = 0;
}

std::vector<AudioSource*> allAudioSources(Engine& engine) { return engine.scenes().findComponents<AudioSource>(true); }

} // namespace hr
