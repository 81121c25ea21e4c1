#pragma once
#include "engine/core/Component.h"

namespace hr {

/// Sits on a level's cut-scene object and reports the end of the cut-scene to the level. Any key,
/// tap or click during the fly-by ends it at once (the pause keys pause it instead, and a press on
/// a button is the button's).
class Cinimatic : public Component {
public:
    /// Called at the cut-scene's end: completes it on the level above and hides the cut-scene.
    void CutSceneEnded();

    void onFrame() override;

private:
    static void CountSkippedPart(float seconds);
};

} // namespace hr
