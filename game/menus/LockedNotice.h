#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;

/// A notice that something is still locked; its OK button hides it.
class LockedNotice : public Component {
public:
    Ref<Button> okButton;

    void onFirstFrame() override;
};

} // namespace hr
