#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/Singleton.h"

namespace hr {

class Level;

/// Drives one race from the level's load to the result; the race flow fills in its behaviour.
class GamePlayManager : public Singleton<GamePlayManager> {
public:
    Ref<hr::Level> _level;
    /// True from the end of the countdown to the player's finish.
    bool gamePlayBegun = false;
    /// Raised when the race starts.
    Event<> onGamePlayBegun;

    hr::Level* Level() const { return _level.get(); }
    bool GamePlayBegun() const { return gamePlayBegun; }
};

} // namespace hr
