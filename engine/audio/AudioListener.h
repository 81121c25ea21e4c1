#pragma once
#include "engine/core/Component.h"

namespace hr {

/// The ears of the scene, usually on the main camera; tells the backend its pose every frame.
class AudioListener : public Component {
public:
    void onLateFrame() override;
};

} // namespace hr
