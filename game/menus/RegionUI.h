#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Button;
class Image;
class LevelSelection;
class Node;
class RegionSelection;
class Text;

/// One region button: finds its number from its place among its siblings, opens its level screen
/// when the region is open and shows the locked notice otherwise.
class RegionUI : public Component {
public:
    Ref<Button> _button;
    int _unlockedRegions = -1;
    Ref<Text> regionNoText;
    Ref<Image> lockedImage;
    Ref<Image> selectedImage;
    Ref<Text> obtainedAndTotalStars;
    Ref<LevelSelection> levelSelectionObj;
    Ref<Node> LockedPanel;
    int regionIndex = 0; // 1-based
    bool unlocked = false;
    Ref<RegionSelection> RegionSelectionPanel;

    void OnClickRegion();

    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace hr
