#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/SoundClips.h"

#include <memory>
#include <string>

namespace hr {

/// The single music and click player that lives for the whole run of the game.
class MySoundManager : public Component {
public:
    inline static Ref<MySoundManager> instance;
    Ref<AudioSource> _audioSource;

    void PlayMainMenuSound() { playMusic(catalogueClip(&SoundClips::mainMenu)); }
    void PlayGamePlaySound() { playMusic(catalogueClip(&SoundClips::gamePlay)); }
    void PlayLevelCompleteSound() { playMusic(catalogueClip(&SoundClips::levelComplete)); }
    void PlayLevelFailedSound() { playMusic(catalogueClip(&SoundClips::levelFailed)); }
    /// Played once on top of the music, which goes on.
    void PlayButtonClickSound();

    void onCreated() override;

private:
    /// The catalogue's clip for that sound; null when it is unassigned or no catalogue is loaded.
    std::shared_ptr<const AudioClip> catalogueClip(std::string SoundClips::*sound) const;
    /// The clip becomes the source's and starts from the beginning; an unassigned one changes nothing.
    void playMusic(const std::shared_ptr<const AudioClip>& clip);
};

} // namespace hr
