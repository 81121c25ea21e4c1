#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameSettings.h"

namespace hr {

/// Holds the catalogue for every screen and the race set-up; the first live one stays registered.
class GameManager : public Component {
public:
    inline static Ref<GameManager> Instance;

    hr::GameSettings gameSettings; // set by the scene builder

    hr::GameSettings& GameSettings() { return gameSettings; }

    void onCreated() override;
};

} // namespace hr
