#pragma once
#include "game/data/RegionAndLevels.h"

#include <string>
#include <vector>

namespace hr {

class SettingsStore;

/// Level and region keys and the rules that open levels and move the race selection on.
struct LevelProgress {
    /// "R" + region + "L" + level, as used in keys and event ids ("R2L5").
    static std::string LevelId(int region, int level);
    static std::string UnlockedLevelKey(int region, int level);
    static std::string UnlockedLevelOfRegionKey(int region);
    static std::string BestTimeKey(int region, int level);
    static std::string CompletedKey(int region, int level);
    static std::string StarsKey(int region, int level);

    /// Level 1 is always open; any other opens once it or the level before it is won or skipped.
    static bool IsLevelOpen(const SettingsStore& store, int region, int level);
    static bool IsRegionOpen(const SettingsStore& store, int region);

    /// Marks a level as won or skipped.
    static void MarkLevelWon(SettingsStore& store, int region, int level);
    /// Moves the selected region and level past the selected level, opening the next region
    /// when it was the last level of its region.
    static void MoveSelectionOn(SettingsStore& store, const std::vector<RegionAndLevels>& regions);
};

} // namespace hr
