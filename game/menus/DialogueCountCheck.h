#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Camera;

/// Shows its dialogue on the first activation and then once every `interval` activations
/// (1st, 4th, 7th … with an interval of 3), hiding it on the others.
class DialogueCountCheck : public Component {
public:
    Ref<Camera> dialogueCanvasCamera; // optional; hidden with the dialogue
    int id = 1;
    int interval = 3;

    void onActivated() override;
};

} // namespace hr
