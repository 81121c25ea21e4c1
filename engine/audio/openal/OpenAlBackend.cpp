/*
 * Makes OpenAL voices follow the sources: play, pause and stop act at once, and update carries
 * volume, pitch and looping over while a source sounds. A source's clip voice is found by the
 * source's address and kept until release, which must therefore come before the source is gone.
 * One-shots of all sources draw on one pool, where each voice remembers its current owner. The AL
 * calls need the context that OpenAlDevice makes current, so the device is opened first and closed
 * last.
 */
#include "engine/audio/openal/OpenAlBackend.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"

#include <AL/al.h>

#include <algorithm>

namespace hr {
namespace {

constexpr float kSlowestPitch = 0.01f; // OpenAL takes no pitch of 0; the source holds still instead
// The master bus: a full-volume clip plays at -6 dB, the headroom that lets a few sounds add up
// before the device's limiter has to press them down.
constexpr float kMasterGain = 0.5f;

// A failed query leaves the preset AL_INITIAL in place, so such a voice reads as not playing.
ALint stateOf(unsigned voice) {
    ALint state = AL_INITIAL;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state;
}

unsigned newVoice() {
    ALuint voice = 0;
    alGenSources(1, &voice);
    // Heard as is, wherever the listener is.
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(voice, AL_POSITION, 0, 0, 0);
    return voice;
}

// World axes are left-handed, OpenAL's right-handed: z turns round.
void setListenerPose(Vec3 position, Vec3 forward, Vec3 up) {
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    const ALfloat orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

} // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(SoundDevice kind) {
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::open(kind);
    if (!device) return nullptr;
    // Plain new, since std::make_unique cannot reach the private constructor.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(device)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<OpenAlDevice> device) : device_(std::move(device)) {
    // Set on the listener, this scales the whole mix and leaves each voice's own gain free for its
    // source: a voice at 0.8 comes out at 0.4.
    alListenerf(AL_GAIN, kMasterGain);
    for (OneShotVoice& voice : oneShots_) voice.source = newVoice();
    clipVoices_.reserve(64);
}

// Voices are deleted while device_ still holds the context. Members are destroyed in reverse order
// of declaration, so device_ must stay declared before buffers_ for the buffers to be deleted
// under a live context too.
OpenAlBackend::~OpenAlBackend() {
    for (auto& [owner, voice] : clipVoices_) {
        alSourceStop(voice);
        alDeleteSources(1, &voice);
    }
    for (OneShotVoice& voice : oneShots_) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    // The buffers and then the device go after this, as members, once no voice holds a buffer.
}

// Only play comes through here; pause, stop and update look the voice up themselves, so that they
// create none for a source that never played.
unsigned OpenAlBackend::clipVoice(const AudioSource& source) {
    auto found = clipVoices_.find(&source);
    if (found == clipVoices_.end()) found = clipVoices_.emplace(&source, newVoice()).first;
    return found->second;
}

void OpenAlBackend::applySettings(unsigned voice, const AudioSource& source, float volumeScale) {
    // Both factors lie in 0 to 1, so the gain does too: an effective volume of 0.5 at scale 0.8
    // gives 0.4, and a scale of 3 counts as 1.
    alSourcef(voice, AL_GAIN, source.effectiveVolume() * std::clamp(volumeScale, 0.0f, 1.0f));
    alSourcef(voice, AL_PITCH, std::max(source.pitch, kSlowestPitch));
}

void OpenAlBackend::play(const AudioSource& source) {
    const unsigned buffer = buffers_.bufferFor(source.clip());
    if (buffer == 0) return;
    const unsigned voice = clipVoice(source);
    // OpenAL refuses to change the buffer of a playing or paused voice, so it is stopped first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    applySettings(voice, source, 1);
    // Serves a fresh start and a resume alike: time() is 0 after AudioSource::play and the held
    // position after unPause. Set on a stopped voice, the offset takes effect at the next
    // alSourcePlay.
    alSourcef(voice, AL_SEC_OFFSET, source.time());
    if (source.pitch > 0) alSourcePlay(voice);
}

void OpenAlBackend::pause(const AudioSource& source) {
    if (const auto found = clipVoices_.find(&source); found != clipVoices_.end()) alSourcePause(found->second);
}

void OpenAlBackend::stop(const AudioSource& source) {
    if (const auto found = clipVoices_.find(&source); found != clipVoices_.end()) alSourceStop(found->second);
    for (OneShotVoice& voice : oneShots_) {
        // A reused voice carries its new owner, so a sound that another source now plays there is
        // not cut off.
        if (voice.owner != &source) continue;
        alSourceStop(voice.source);
        voice.owner = nullptr;
    }
}

void OpenAlBackend::update(const AudioSource& source) {
    if (const auto found = clipVoices_.find(&source); found != clipVoices_.end()) {
        const unsigned voice = found->second;
        const ALint state = stateOf(voice);
        if (!source.isPlaying()) {
            // The source's clock ran the clip out (or it was stopped): the voice follows.
            if (!source.isPaused() && state != AL_STOPPED && state != AL_INITIAL) alSourceStop(voice);
        } else {
            applySettings(voice, source, 1);
            alSourcei(voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
            // A pitch of 0 or less holds the playback where it is.
            if (source.pitch <= 0 && state == AL_PLAYING) alSourcePause(voice);
            if (source.pitch > 0 && state == AL_PAUSED) alSourcePlay(voice);
        }
    }
    for (OneShotVoice& voice : oneShots_) {
        // The owner stays set after a one-shot has ended, until stop or reuse; settings on a
        // finished voice change nothing that is heard.
        if (voice.owner == &source) applySettings(voice.source, source, voice.volumeScale);
    }
}

// Returns the first voice that is neither playing nor paused. With the whole pool busy, the lowest
// start number loses: of 7, 5 and 9 it is 5, whichever source owns it. The caller must stop the
// voice and take it over.
OpenAlBackend::OneShotVoice& OpenAlBackend::freeOneShotVoice() {
    OneShotVoice* oldest = &oneShots_[0];
    for (OneShotVoice& voice : oneShots_) {
        const ALint state = stateOf(voice.source);
        if (state != AL_PLAYING && state != AL_PAUSED) return voice;
        if (voice.started < oldest->started) oldest = &voice;
    }
    return *oldest; // every voice busy: the one that has sounded longest gives way
}

void OpenAlBackend::playOneShot(const AudioSource& source, const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    const unsigned buffer = buffers_.bufferFor(clip);
    if (buffer == 0) return;
    OneShotVoice& voice = freeOneShotVoice();
    alSourceStop(voice.source);
    voice.owner = &source;
    voice.volumeScale = volumeScale;
    // A running count, not a time, so no two one-shots tie when the oldest is sought.
    voice.started = ++oneShotsStarted_;
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(voice.source, AL_LOOPING, AL_FALSE);
    applySettings(voice.source, source, volumeScale);
    alSourcePlay(voice.source);
}

void OpenAlBackend::release(const AudioSource& source) {
    // Also clears the owner of its one-shot voices; a later source at the same address would
    // otherwise be taken for this one.
    stop(source);
    if (const auto found = clipVoices_.find(&source); found != clipVoices_.end()) {
        alDeleteSources(1, &found->second);
        clipVoices_.erase(found);
    }
}

void OpenAlBackend::updateListener(const AudioListener& listener) {
    const Node& node = listener.node();
    setListenerPose(node.position(), node.forward(), node.up());
}

// Counts what OpenAL reports, so a voice that has run out no longer counts even if its source's
// clock is not yet at the end.
int OpenAlBackend::voicesPlaying() const {
    int playing = 0;
    for (const auto& [owner, voice] : clipVoices_) playing += stateOf(voice) == AL_PLAYING ? 1 : 0;
    for (const OneShotVoice& voice : oneShots_) playing += stateOf(voice.source) == AL_PLAYING ? 1 : 0;
    return playing;
}

} // namespace hr
