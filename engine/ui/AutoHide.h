#pragma once
#include "engine/core/Component.h"

namespace hr {

/// Deactivates its node once it has been shown for `seconds` of real time, so a notice goes away
/// on its own even while a panel has stopped game time.
class AutoHide : public Component {
public:
    float seconds = 10;

    void onActivated() override;

private:
    Sequence hideLater();
};

} // namespace hr
