/*
 * Stores shared clips by name; adding a known name replaces its clip, while holders of the old one
 * keep it.
 */
#include "engine/audio/AudioClipLibrary.h"

namespace hr {

void AudioClipLibrary::add(std::string name, std::shared_ptr<const AudioClip> clip) {
    clips_[std::move(name)] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioClipLibrary::find(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

} // namespace hr
