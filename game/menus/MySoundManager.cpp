/*
 * Keeps one sound player alive across scene loads and plays catalogue clips through the
 * AudioSource on its node. The first object created claims the static instance, and a later one
 * destroys its own node. Starting music replaces the source's clip, while a click is a one-shot.
 */
#include "game/menus/MySoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/data/GameManager.h"

namespace hr {

void MySoundManager::onCreated() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        node().destroy(); // a later scene's copy leaves the first player playing
    }
    engine().scenes().keepAcrossLoads(node());
    _audioSource = node().getComponent<AudioSource>();
    if (_audioSource) _audioSource->music = true;
}

// The member pointer picks which SoundClips entry to look up, so all the Play methods share this
// one null check and search.
std::shared_ptr<const AudioClip> MySoundManager::catalogueClip(std::string SoundClips::*sound) const {
    if (!GameManager::Instance) return nullptr;
    return engine().clips().find(GameManager::Instance->GameSettings().soundClips.*sound);
}

void MySoundManager::playMusic(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || !_audioSource) return;
    _audioSource->setClip(clip);
    _audioSource->play();
}

void MySoundManager::PlayButtonClickSound() {
    if (auto clip = catalogueClip(&SoundClips::buttonClick); clip && _audioSource) _audioSource->playOneShot(clip, 1);
}

} // namespace hr
