#pragma once
#include <memory>
#include <unordered_map>

namespace hr {

class AudioClip;

/// Each clip's samples in an OpenAL buffer, uploaded the first time the clip plays. Clips stay
/// held while their buffer lives, so a buffer never outlives (or is mistaken for) its clip.
class OpenAlClipBuffers {
public:
    OpenAlClipBuffers() = default;
    ~OpenAlClipBuffers();
    OpenAlClipBuffers(const OpenAlClipBuffers&) = delete;
    OpenAlClipBuffers& operator=(const OpenAlClipBuffers&) = delete;

    /// The buffer of a clip; 0 for an empty clip.
    unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);

private:
    struct Entry {
        unsigned buffer;
        std::shared_ptr<const AudioClip> clip;
    };
    std::unordered_map<const AudioClip*, Entry> buffers_;
};

} // namespace hr
