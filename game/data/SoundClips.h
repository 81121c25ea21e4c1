#pragma once
#include <string>

namespace hr {

/// Names of the game's sound clips; an empty name is an unassigned clip that players skip.
struct SoundClips {
    std::string mainMenu;
    std::string levelComplete;
    std::string levelFailed;
    std::string gamePlay;
    std::string buttonClick;
    std::string checkPoint;
    std::string coinCollection;

    bool operator==(const SoundClips&) const = default;
};

} // namespace hr
