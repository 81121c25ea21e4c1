#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Text;

/// The result scene's panel for a lost race. First version: shows the race time and position;
/// the consolation reward and its buttons come with the panel's own work.
class FailurePanel : public Component {
public:
    Ref<Text> timeText;
    Ref<Text> positionText;

    void onFirstFrame() override;
};

} // namespace hr
