#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/GameSettings.h"

namespace hr {

/// Grants purchased unlocks and hands the catalogue to the result and store screens.
class GameDB : public Component {
public:
    inline static Ref<GameDB> instance;
    /// Raised after every unlock grant, bought or restored, so offers already on screen can go.
    inline static Event<> OnUnlockGranted;

    hr::GameSettings gameSettings; // set by the scene builder

    const hr::GameSettings& GameSettings() const { return gameSettings; }

    // Purchase grants; each flushes the store, so a paid unlock is on disk before the game goes on.
    void OnCompleteAllCars();
    void OnCompleteRemoveAds();
    void OnCompleteAllGame();
    void OnCompleteAllLevels();

    void onCreated() override;
};

} // namespace hr
