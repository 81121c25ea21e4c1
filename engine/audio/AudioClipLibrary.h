#pragma once
#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hr {

/// The sound clips the game knows by name (the catalogue names its clips; content supplies them).
class AudioClipLibrary {
public:
    void add(std::string name, std::shared_ptr<const AudioClip> clip);
    /// The clip of that name, or null for an empty or unknown name.
    std::shared_ptr<const AudioClip> find(std::string_view name) const;
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

} // namespace hr
