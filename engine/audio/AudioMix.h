#pragma once

namespace hr {

/// The player's volumes per kind of sound, 0 to 1, applied on top of each source's own volume.
struct AudioMix {
    float music = 1;
    float effects = 1;
};

} // namespace hr
