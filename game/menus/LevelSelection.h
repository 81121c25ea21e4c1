#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameSettings.h"

#include <vector>

namespace hr {

class Button;
class LevelUI;
class Node;

/// One region's level screen: hands its region number to the level buttons under its container.
class LevelSelection : public Component {
public:
    std::vector<Ref<LevelUI>> _levelsButton;
    int _regionIndexOfTheseLevels = 0;
    Ref<Node> levelButtonsContainer;
    Ref<Button> unlockAllCarsButton;
    hr::GameSettings gameSettings; // the catalogue, set by the scene builder

    void RegionIndex(int region) { _regionIndexOfTheseLevels = region; }

    void onActivated() override;
    void onFirstFrame() override;
};

} // namespace hr
