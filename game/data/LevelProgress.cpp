/*
 * Builds the settings keys of levels and regions, and applies the rules that open levels and move
 * the race selection on. It holds no state of its own: progress flags live in the settings store
 * passed in, and the current selection lives in GameConstants. The level keys join a prefix to the
 * same LevelId text, so code that writes a flag and code that reads it meet on one entry.
 * MoveSelectionOn does not mark the level it leaves as won; MarkLevelWon does that separately.
 */
#include "game/data/LevelProgress.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"

#include <fmt/format.h>

namespace hr {

std::string LevelProgress::LevelId(int region, int level) {
    return fmt::format("R{}L{}", region, level);
}

std::string LevelProgress::UnlockedLevelKey(int region, int level) {
    return GameConstants::P_UnlockedLevelId_ + LevelId(region, level);
}

std::string LevelProgress::UnlockedLevelOfRegionKey(int region) {
    return fmt::format("{}R{}", GameConstants::P_UnlockedLevelOfRegion, region);
}

std::string LevelProgress::BestTimeKey(int region, int level) {
    return GameConstants::P_BestTimeLevel_ + LevelId(region, level);
}

std::string LevelProgress::CompletedKey(int region, int level) {
    return GameConstants::P_Completed_ + LevelId(region, level);
}

std::string LevelProgress::StarsKey(int region, int level) {
    return GameConstants::P_Stars_ + LevelId(region, level);
}

// For region 2, level 5, a 1 under the key of R2L5 or of R2L4 is enough. Testing level 1 first
// means no key for a level 0 is ever read.
bool LevelProgress::IsLevelOpen(const SettingsStore& store, int region, int level) {
    return level == 1 || store.getInt(UnlockedLevelKey(region, level), 0) == 1
        || store.getInt(UnlockedLevelKey(region, level - 1), 0) == 1;
}

bool LevelProgress::IsRegionOpen(const SettingsStore& store, int region) {
    return region <= store.getInt(GameConstants::P_UnlockedRegion, 1);
}

// One flag serves two levels: IsLevelOpen also looks one level back, so winning level 4 opens
// level 5 without a second write.
void LevelProgress::MarkLevelWon(SettingsStore& store, int region, int level) {
    store.setInt(UnlockedLevelKey(region, level), 1);
}

void LevelProgress::MoveSelectionOn(SettingsStore& store, const std::vector<RegionAndLevels>& regions) {
    const int region = GameConstants::SelectedRegionIndex;
    const int level = GameConstants::SelectedLevelIndex;
    const int regionCount = static_cast<int>(regions.size());
    if (region < 1 || region > regionCount) {
        // A selection outside the catalogue cannot name a next level; start over safely.
        Log::error("LevelProgress: region {} is not in the catalogue ({} regions); selecting R1L1", region, regionCount);
        GameConstants::SelectedRegionIndex = 1;
        GameConstants::SelectedLevelIndex = 1;
        return;
    }
    // Regions count from 1 but the vector from 0, hence the minus one. In a region of 10 levels,
    // level 9 gives 10 and stays; level 10 gives 11 and leaves the region.
    if (level + 1 > regions[static_cast<std::size_t>(region - 1)].level) {
        GameConstants::SelectedLevelIndex = 1;
        // After the last region the selection wraps to region 1, level 1, and the unlocked region
        // count stays as it is.
        if (region + 1 > regionCount) {
            GameConstants::SelectedRegionIndex = 1;
        } else {
            GameConstants::SelectedRegionIndex = region + 1;
            store.setInt(GameConstants::P_UnlockedRegion, store.getInt(GameConstants::P_UnlockedRegion, 1) + 1);
        }
        return;
    }
    GameConstants::SelectedLevelIndex = level + 1;
    store.setInt(UnlockedLevelOfRegionKey(region), level + 1);
}

} // namespace hr
