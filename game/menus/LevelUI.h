#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hr {

class Button;
class Image;
class LevelSelection;
class Node;
class Text;

/// One level button: finds its number among its siblings, opens when it or the level before it
/// is won, and starts the race (after a warning when the ship in use is below the recommended one).
class LevelUI : public Component {
public:
    bool manualUnlock = false; // the designer's switch: always open
    Ref<Text> levelNoText;
    Ref<Text> levelCompletedText; // optional
    std::vector<Ref<Node>> stars;
    Ref<Image> lockedImage;
    Ref<Image> selectedImage;
    Ref<Node> LockedPanel;
    Ref<LevelSelection> levelSelection;
    Ref<Node> UpgradeVehiclePanel;
    Ref<Button> ProceedAnywaysBtn;
    Ref<Button> VehicleSelectionBtn;
    int regionIndex = 1;
    int levelNo = 0; // 1-based
    std::string levelId;
    bool unlocked = false;
    Ref<Button> _button;

    void OnClickLevel();
    /// The stars stored for this level, 0 when none.
    int GetStars() const;

    void onCreated() override;
    void onFirstFrame() override;

private:
    Sequence SetUp();
    bool RegionNumberArrived() const;
    void Unlock();
    bool CheckRecomendedVehicle() const;
    void StartLevel();

    bool _proceedRegistered = false;
};

} // namespace hr
