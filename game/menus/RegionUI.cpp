/*
 * Numbers a region button in its first frame, passes that number to its level screen, and opens or
 * refuses the region on a click. The count of open regions is read once from the settings store,
 * so the lock image and the click test work from the same figure.
 */
#include "game/menus/RegionUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/data/GameConstants.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuTags.h"
#include "game/menus/RegionSelection.h"

namespace hr {
namespace {

const char* trueOrFalse(bool value) { return value ? "True" : "False"; }

} // namespace

void RegionUI::onCreated() { _button = node().getComponent<Button>(); }

void RegionUI::onFirstFrame() {
    // The default of 1 leaves the first region open and the later ones locked when nothing has
    // been stored yet.
    _unlockedRegions = engine().settings().getInt(GameConstants::P_UnlockedRegion, 1);
    if (!node().compareTag(MenuTags::tutorialObject)) {
        regionIndex = node().siblingIndex() + 1;
        if (levelSelectionObj) levelSelectionObj->RegionIndex(regionIndex);
    }
    if (regionIndex <= _unlockedRegions && lockedImage) lockedImage->node().setActive(false);
    if (_button) _button->onClick->add(*this, [this] { OnClickRegion(); });
}

void RegionUI::OnClickRegion() {
    Log::info("OnClickRegion_{}_{}", regionIndex, _unlockedRegions);
    // With 2 regions open, region 2 passes and region 3 gets the locked notice.
    if (_unlockedRegions < regionIndex) {
        Log::info("");
        if (LockedPanel) LockedPanel->setActive(true);
        AnalyticsWrapper::LogDesignEvent("RegionSelec:LockedPanel:Opened");
        return;
    }
    Node* screen = RegionSelectionPanel ? &RegionSelectionPanel->node() : nullptr;
    Log::info("OnClickRegion_if_{}_{}", screen ? screen->name() : "", trueOrFalse(screen && screen->activeSelf()));
    if (screen) screen->setActive(false);
    Log::info("OnClickRegion_if_{}", trueOrFalse(screen && screen->activeSelf()));
    // Set before the level screen is activated, so that anything reading the selected region on
    // activation finds the new one.
    GameConstants::SelectedRegionIndex = regionIndex;
    if (levelSelectionObj) levelSelectionObj->node().setActive(true);
    unlocked = true;
}

} // namespace hr
