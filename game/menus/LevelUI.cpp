#include "game/menus/LevelUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/data/GameConstants.h"
#include "game/data/LevelProgress.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuTags.h"

#include <fmt/format.h>

#include <algorithm>

namespace hr {
namespace {

constexpr double kWaitForRegionNumber = 0.1; // the level screen hands it out in its own first frame

bool isSet(const SettingsStore& store, const std::string& key) { return store.getInt(key, 0) == 1; }

// The level whose warning was answered last; the proceed button starts only that one.
Ref<LevelUI>& warnedLevel() {
    static Ref<LevelUI> level;
    return level;
}

} // namespace

void LevelUI::onCreated() { _button = node().getComponent<Button>(); }

void LevelUI::onFirstFrame() { startSequence(SetUp()); }

// The level screen usually hands the number out before its buttons' first frame: then the button
// shows at once whether it is open, instead of every level showing LOCKED for a moment.
bool LevelUI::RegionNumberArrived() const {
    if (!levelSelection) return false;
    const auto& handedOut = levelSelection->_levelsButton;
    return std::any_of(handedOut.begin(), handedOut.end(), [this](const Ref<LevelUI>& level) { return level.get() == this; });
}

Sequence LevelUI::SetUp() {
    if (!RegionNumberArrived()) co_await waitSeconds(kWaitForRegionNumber);
    if (!node().compareTag(MenuTags::tutorialObject)) {
        levelNo = node().siblingIndex() + 1;
        levelId = LevelProgress::LevelId(regionIndex, levelNo);
    }
    const SettingsStore& store = engine().settings();
    const bool previousWon = isSet(store, LevelProgress::UnlockedLevelKey(regionIndex, levelNo - 1));
    if (isSet(store, GameConstants::P_UnlockedLevelId_ + levelId) || manualUnlock || previousWon || levelNo == 1) {
        Unlock();
    }
    if (_button) _button->onClick->add(*this, [this] { OnClickLevel(); });
}

void LevelUI::Unlock() {
    unlocked = true;
    if (lockedImage) lockedImage->node().setActive(false);
    const SettingsStore& store = engine().settings();
    if (levelCompletedText) {
        levelCompletedText->node().setActive(store.getInt(GameConstants::P_Completed_ + levelId, 0) != 0);
    }
    // Capped by the nodes present: a stored 3 with two star nodes lights two. Stars are only
    // switched on here, so they have to start hidden.
    const int shown = std::min(GetStars(), static_cast<int>(stars.size()));
    for (int i = 0; i < shown; ++i) {
        if (stars[static_cast<std::size_t>(i)]) stars[static_cast<std::size_t>(i)]->setActive(true);
    }
}

int LevelUI::GetStars() const { return engine().settings().getInt(GameConstants::P_Stars_ + levelId, 0); }

bool LevelUI::CheckRecomendedVehicle() const {
    if (!levelSelection) return false;
    const auto& rewards = levelSelection->gameSettings.levelRewards.LevelReward;
    // Levels count from 1 and the list from 0: level 5 reads entry 4 and needs a list of at least
    // five.
    if (levelNo < 1 || levelNo > static_cast<int>(rewards.size())) {
        Log::warn("LevelUI: the catalogue has no entry for level {}; no ship is recommended", levelNo);
        return false;
    }
    // Strictly below: with 3 recommended, a selected index of 2 brings the warning and 3 starts
    // the race at once.
    return GameConstants::SelectedVehicleIndex < rewards[static_cast<std::size_t>(levelNo - 1)].recomendedVehicleId;
}

void LevelUI::OnClickLevel() {
    if (!unlocked) {
        if (LockedPanel) LockedPanel->setActive(true);
        AnalyticsWrapper::LogDesignEvent("LevelSelec:LockedPanel:Opened");
        return;
    }
    if (!CheckRecomendedVehicle()) {
        StartLevel();
        return;
    }
    // One handler per level, and only the level warned about last starts: a warning dismissed
    // earlier for another level must not start that one too.
    warnedLevel() = this;
    // Without the flag each further warning would add another handler, and one press would then
    // start the level several times.
    if (ProceedAnywaysBtn && !_proceedRegistered) {
        ProceedAnywaysBtn->onClick->add(*this, [this] {
            if (warnedLevel().get() == this) StartLevel();
        });
        _proceedRegistered = true;
    }
    if (UpgradeVehiclePanel) UpgradeVehiclePanel->setActive(true);
}

void LevelUI::StartLevel() {
    // Set before the events are logged, because the level id in the GamePlay:Started event is
    // built from this global.
    GameConstants::SelectedLevelIndex = levelNo;
    AnalyticsWrapper::LogDesignEvent(fmt::format("Garage:V{}:Selected", GameConstants::SelectedVehicleIndex));
    AnalyticsWrapper::LogDesignEvent(fmt::format("RegionSelec:Region{}:Clk", regionIndex));
    AnalyticsWrapper::LogDesignEvent(fmt::format("LevelSelec:Level{}:Clk", levelNo));
    AnalyticsWrapper::LogDesignEvent("UI:GamePlay:Started");
    AnalyticsWrapper::LogDesignEvent(
        "GamePlay:Started:" + LevelProgress::LevelId(GameConstants::SelectedRegionIndex, GameConstants::SelectedLevelIndex));
    AnalyticsWrapper::LogDesignEvent(fmt::format("GamePlay:Started:V{}", GameConstants::SelectedVehicleIndex));
    engine().scenes().load(fmt::format("GamePlay_Region_{}", regionIndex));
}

} // namespace hr
