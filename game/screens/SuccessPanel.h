#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Text;

/// The result scene's panel for a won race. First version: shows the race time and position;
/// rewards, progress and its buttons come with the panel's own work.
class SuccessPanel : public Component {
public:
    Ref<Text> timeText;
    Ref<Text> PositionText;

    void onFirstFrame() override;
};

} // namespace hr
