#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hr {

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    /// Whether a click may turn the one toggle that is on off, leaving none on.
    bool allowSwitchOff = false;

    /// Turns every other member off; a toggle calls it when it turns on.
    void toggleTurnedOn(Toggle& toggle);

private:
    friend class Toggle;
    void add(Toggle& toggle);
    void remove(Toggle& toggle);

    std::vector<Ref<Toggle>> members_;
};

} // namespace hr
