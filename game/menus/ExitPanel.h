#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;

/// Asks before the application quits.
class ExitPanel : public Component {
public:
    Ref<Button> yesButton;
    Ref<Button> noButton;

    void onFirstFrame() override;
};

} // namespace hr
