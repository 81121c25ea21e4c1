#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/LevelRewards.h"

namespace hr {

class AdsManager;
class Camera;
class Canvas;
class FailurePanel;
class SuccessPanel;

/// The result scene's manager: shows the success or the failure panel for the last race's result.
class GameOver : public Component {
public:
    inline static Ref<GameOver> instance;

    Ref<Camera> gameOverCamera;
    Ref<Canvas> uiCanvas;
    Ref<SuccessPanel> successPanel;
    Ref<FailurePanel> failurePanel;
    /// The per-level table, read by the success panel's next-level check.
    LevelRewards rewards;
    Ref<AdsManager> adsManager;

    /// Whether the panel of the last race's result has recorded it (a result of None records nothing).
    bool RaceRecorded() const;

    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace hr
