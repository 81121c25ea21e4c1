/*
 * Checks the key names, the opening rules and the move to the next level after a win, using an
 * in-memory store and a small catalogue of three regions. The selection lives in static
 * GameConstants fields while progress lives in the store, so MoveSelectionOn is judged on both.
 */
#include "game/data/LevelProgress.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"

#include <gtest/gtest.h>

#include <optional>

namespace hr {
namespace {

struct LevelProgressTest : ::testing::Test {
    // The selection is static and outlives the fixture, so it is put back to region 1, level 1 on
    // both sides of a test.
    LevelProgressTest() { select(1, 1); }
    ~LevelProgressTest() override { select(1, 1); }

    static void select(int region, int level) {
        GameConstants::SelectedRegionIndex = region;
        GameConstants::SelectedLevelIndex = level;
    }

    // Keeps an absent key apart from a stored number, which getInt alone would blur by returning
    // its default.
    std::optional<int> stored(const std::string& key) const {
        return store->hasKey(key) ? std::optional<int>(store->getInt(key)) : std::nullopt;
    }

    std::unique_ptr<SettingsStore> store = SettingsStore::inMemory();
    // Here level is the number of levels in the region: regions 1 and 2 end at level 5, region 3
    // at level 3.
    const std::vector<RegionAndLevels> regions = {{.level = 5, .region = 1}, {.level = 5, .region = 2}, {.level = 3, .region = 3}};
};

TEST_F(LevelProgressTest, KeysCarryTheLevelIdentifier) {
    EXPECT_EQ(LevelProgress::LevelId(2, 5), "R2L5");
    EXPECT_EQ(LevelProgress::LevelId(12, 10), "R12L10");
    EXPECT_EQ(LevelProgress::UnlockedLevelKey(2, 5), "UnlockedLevelId_R2L5");
    EXPECT_EQ(LevelProgress::UnlockedLevelOfRegionKey(3), "UnlockedLevelOfRegion_R3");
    EXPECT_EQ(LevelProgress::BestTimeKey(1, 4), "BestTimeOfLevel_R1L4");
    EXPECT_EQ(LevelProgress::CompletedKey(1, 2), "completed_R1L2");
    EXPECT_EQ(LevelProgress::StarsKey(3, 1), "stars_R3L1");
}

TEST_F(LevelProgressTest, FreshInstallOpensRegionOneAndTheFirstLevelOfEveryRegion) {
    EXPECT_TRUE(LevelProgress::IsRegionOpen(*store, 1));
    EXPECT_FALSE(LevelProgress::IsRegionOpen(*store, 2));
    for (int region = 1; region <= 3; ++region) {
        // The two checks are independent: level 1 of region 2 counts as open although region 2
        // itself is still closed.
        EXPECT_TRUE(LevelProgress::IsLevelOpen(*store, region, 1));
        EXPECT_FALSE(LevelProgress::IsLevelOpen(*store, region, 2));
    }
}

TEST_F(LevelProgressTest, WinningALevelOpensItAndTheNextOneOnly) {
    LevelProgress::MarkLevelWon(*store, 1, 2);
    EXPECT_EQ(store->getInt("UnlockedLevelId_R1L2"), 1);
    const std::vector<std::pair<int, bool>> openByLevel = {{1, true}, {2, true}, {3, true}, {4, false}};
    for (const auto& [level, open] : openByLevel) EXPECT_EQ(LevelProgress::IsLevelOpen(*store, 1, level), open) << level;
    EXPECT_FALSE(LevelProgress::IsLevelOpen(*store, 2, 3)) << "keys are per region";

    store->setInt("UnlockedLevelId_R2L2", 2);
    EXPECT_FALSE(LevelProgress::IsLevelOpen(*store, 2, 3)) << "a flag other than 1 is not set";
}

TEST_F(LevelProgressTest, RegionsUpToTheStoredNumberAreOpen) {
    store->setInt("UnlockedRegion", 2);
    EXPECT_TRUE(LevelProgress::IsRegionOpen(*store, 1));
    EXPECT_TRUE(LevelProgress::IsRegionOpen(*store, 2));
    EXPECT_FALSE(LevelProgress::IsRegionOpen(*store, 3));
}

TEST_F(LevelProgressTest, SelectionMovesOnAfterAWin) {
    struct Case {
        int region, level;
        std::optional<int> storedUnlockedRegion;
        int nextRegion, nextLevel;
        std::optional<int> unlockedRegion;        // absent: key stays absent
        std::optional<int> unlockedLevelOfRegion; // under the played region
    };
    // Two examples: winning level 2 of region 1 selects level 3 and stores 3 under that region,
    // leaving UnlockedRegion absent. Winning level 5, the last one, selects level 1 of region 2
    // instead; the absent UnlockedRegion counts as 1 and becomes 2, and no level number is stored
    // for region 1.
    const std::vector<Case> cases = {
        {1, 2, {}, 1, 3, {}, 3},
        {2, 4, 2, 2, 5, 2, 5},
        {1, 5, {}, 2, 1, 2, {}},
        {1, 5, 3, 2, 1, 4, {}}, // rises from the stored value even when already open
        {2, 5, 2, 3, 1, 3, {}},
        {3, 3, {}, 1, 1, {}, {}}, // the last level of the last region wraps without opening anything
        {3, 3, 3, 1, 1, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LevelProgress::LevelId(c.region, c.level));
        // Each case starts from an empty store, since several of them expect keys to be absent.
        store->deleteAll();
        if (c.storedUnlockedRegion) store->setInt("UnlockedRegion", *c.storedUnlockedRegion);
        select(c.region, c.level);

        LevelProgress::MoveSelectionOn(*store, regions);

        EXPECT_EQ(GameConstants::SelectedRegionIndex, c.nextRegion);
        EXPECT_EQ(GameConstants::SelectedLevelIndex, c.nextLevel);
        EXPECT_EQ(stored("UnlockedRegion"), c.unlockedRegion);
        // Looked up by the region that was played, because the selection may already have moved to
        // another one.
        EXPECT_EQ(stored(LevelProgress::UnlockedLevelOfRegionKey(c.region)), c.unlockedLevelOfRegion);
    }
}

TEST_F(LevelProgressTest, WinningTheLastLevelOfRegionOneTwiceRaisesTheOpenRegionTwice) {
    for (int replay = 0; replay < 2; ++replay) {
        // Selected again on each pass, because the first move leaves the selection at region 2,
        // level 1. The open region goes from an implied 1 to 2, then to 3, although the same level
        // was won both times.
        select(1, 5);
        LevelProgress::MoveSelectionOn(*store, regions);
    }
    EXPECT_EQ(store->getInt("UnlockedRegion"), 3);
}

TEST_F(LevelProgressTest, SelectionOutsideTheCatalogueRestartsAtTheFirstLevelWithoutWritingProgress) {
    LogCapture log;
    // The catalogue ends at region 3, so region 4 has no entry to advance from. The selection
    // falls back to level 1 of region 1, one error is logged and neither progress key is written.
    select(4, 1);
    LevelProgress::MoveSelectionOn(*store, regions);
    EXPECT_EQ(GameConstants::SelectedRegionIndex, 1);
    EXPECT_EQ(GameConstants::SelectedLevelIndex, 1);
    EXPECT_FALSE(store->hasKey("UnlockedRegion"));
    EXPECT_FALSE(store->hasKey("UnlockedLevelOfRegion_R4"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

} // namespace
} // namespace hr
