#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

/// The single music and click player that lives for the whole run of the game.
class MySoundManager : public Component {
public:
    inline static Ref<MySoundManager> instance;

    Ref<AudioSource> _audioSource;
};

} // namespace hr
