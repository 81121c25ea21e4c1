/*
 * Calls the start and finish volumes' trigger handlers directly with a ship's hull and checks the
 * start counts, lap counts, race-end events and laps text that follow. SetUp runs one three-lap
 * race up to the end of its countdown, and the table tests replay many crossing orders on it. The
 * counts live in the two line objects and raceEnds in the test, so resetCounts has to come before
 * each order for its numbers to stand alone.
 */
#include "RaceFixture.h"

#include <string_view>

namespace hr {
namespace {

// Laps per level in the fixture: level n races n + 1 laps.
class LapLinesTest : public RaceFixture {
protected:
    void SetUp() override {
        addLevelTemplates({.aiShips = 1, .cutSceneSeconds = 0});
        // Set before the race loads, because the fixture's constructor has already chosen level 1.
        GameConstants::SelectedLevelIndex = 2; // three laps
        runToRace();
        level()->OnLevelCompleteEvent.add([this] { ++raceEnds; });
    }

    /// Crosses the lines in the given order, 'S' start and 'F' finish, entering and leaving each.
    void cross(std::string_view order, Collider& hull) {
        // Entry and exit go in pairs, because a ship that has not left a volume is not handled
        // there again. The casts give both branches one type, which the conditional needs.
        for (char line : order) {
            Component& volume = line == 'S' ? static_cast<Component&>(*StartingPoint::instance)
                                            : static_cast<Component&>(*EndingPoint::instance);
            volume.onTriggerEntered(hull);
            volume.onTriggerExited(hull);
        }
    }

    // Besides the counts, this sets gamePlayBegun again, so a row that ended the race does not
    // leave the next one without a running race.
    void resetCounts() {
        StartingPoint::instance->_lapCheckForeachVehicle.clear();
        EndingPoint::instance->_lapCheckForeachVehicle.clear();
        GamePlayManager::Instance->gamePlayBegun = true;
        raceEnds = 0;
    }

    int starts(std::int32_t id) const { return StartingPoint::instance->GetLapsOfVehicleId(id); }
    int laps(std::int32_t id) const { return EndingPoint::instance->GetLapsOfVehicleId(id); }
    const std::string& lapsText() const { return Player::Instance->LapsText->text(); }

    int raceEnds = 0;
};

struct Crossings {
    const char* order;
    int starts;
    int laps;
    int raceEnds;
};

TEST_F(LapLinesTest, ThePlayersLinesAlternateAndTheLastLapEndsTheRace) {
    // In "SSFFSF" the first S makes 1 start, the second is refused until the finish catches up, F
    // makes 1 lap, the next F is refused, and the last pair makes 2 and 2. A finish with no open
    // start, as in "F", counts nothing.
    const Crossings cases[] = {
        {"SF", 1, 1, 0},      {"SFSFSF", 3, 3, 1}, {"F", 0, 0, 0},       {"FFSF", 1, 1, 0},
        {"SFF", 1, 1, 0},     {"SSF", 1, 1, 0},    {"SFSFS", 3, 2, 0},   {"SSFFSF", 2, 2, 0},
        {"SFSFSFF", 3, 3, 2}, // every later handled finish entry ends the race again
        {"SFSFSFSF", 4, 4, 2},
    };
    Collider& hull = hullOf(*playerShip());
    for (const Crossings& c : cases) {
        resetCounts();
        cross(c.order, hull);
        EXPECT_EQ(starts(playerId()), c.starts) << c.order;
        EXPECT_EQ(laps(playerId()), c.laps) << c.order;
        EXPECT_EQ(raceEnds, c.raceEnds) << c.order;
    }
}

TEST_F(LapLinesTest, AnAiShipsStartCountsEveryCrossingUntilItsFirstLapAndItsLastLapEndsNothing) {
    // The rows fit a finish that counts only when starts are exactly one more than laps. "SSF" has
    // 2 starts against 0 laps, so its F is refused, and "SSSFSF" reaches 4 starts and still no
    // lap. After a first lap the start alternates too: the last S of "SFSS" is refused.
    const Crossings cases[] = {
        {"SF", 1, 1, 0},   {"SSF", 2, 0, 0},    {"SSSFSF", 4, 0, 0}, {"FSF", 1, 1, 0},
        {"SFSF", 2, 2, 0}, {"SFSS", 2, 1, 0},   {"SFSFSF", 3, 3, 0}, {"SFSFSFSF", 4, 4, 0},
    };
    AiShip& opponent = aiShip(0);
    for (const Crossings& c : cases) {
        resetCounts();
        cross(c.order, hullOf(opponent.node()));
        EXPECT_EQ(starts(opponent.myInstanceId), c.starts) << c.order;
        EXPECT_EQ(laps(opponent.myInstanceId), c.laps) << c.order;
        EXPECT_EQ(raceEnds, 0) << c.order;
        EXPECT_TRUE(GamePlayManager::Instance->GamePlayBegun());
    }
}

TEST_F(LapLinesTest, AShipStayingInsideAVolumeIsHandledOnceUntilItLeaves) {
    resetCounts();
    Collider& hull = hullOf(*playerShip());
    for (Component* volume : {static_cast<Component*>(StartingPoint::instance.get()),
                              static_cast<Component*>(EndingPoint::instance.get())}) {
        // Two entries without an exit between them stand for a ship that stays inside; the second
        // must change nothing.
        volume->onTriggerEntered(hull);
        volume->onTriggerEntered(hull);
    }
    EXPECT_EQ(starts(playerId()), 1);
    EXPECT_EQ(laps(playerId()), 1);
    // Starts and laps are both 1 here, so alternation alone would allow another start. Only the
    // ship's presence in the volume holds it back.
    cross("S", hull); // still inside the start volume: this entry is not handled
    EXPECT_EQ(starts(playerId()), 1);
    StartingPoint::instance->onTriggerExited(hull);
    cross("S", hull);
    EXPECT_EQ(starts(playerId()), 2) << "after leaving, the finish line has caught up";
}

TEST_F(LapLinesTest, AColliderOnNoShipCountsNothing) {
    resetCounts();
    Node& stray = engine.scenes().activeScene()->createRoot("Stray");
    // The player's tag is on the stray node itself, so the test shows that a tag without a ship is
    // not enough to be counted.
    stray.setTag(Tags::player);
    Collider& loose = stray.addComponent<BoxCollider>();
    cross("SFSFSF", loose);
    EXPECT_EQ(raceEnds, 0);
    EXPECT_TRUE(StartingPoint::instance->_lapCheckForeachVehicle.empty());
}

TEST_F(LapLinesTest, TheLapsTextCountsTheCurrentLapEveryQuarterSecondWhileTheRaceRuns) {
    resetCounts();
    seconds(0.3f);
    EXPECT_EQ(lapsText(), "1/3");
    Collider& hull = hullOf(*playerShip());
    const char* expected[] = {"2/3", "3/3"};
    for (const char* text : expected) {
        cross("SF", hull);
        // With checks near 0.25, 0.5 and 0.75 s, the first crossing falls at 0.3 s: the text is
        // still old at 0.4 s and new by 0.6 s. The second round looks at 0.7 and 0.9 s in the same
        // way.
        seconds(0.1f);
        EXPECT_NE(lapsText(), text) << "not before the next quarter second";
        seconds(0.2f);
        EXPECT_EQ(lapsText(), text);
    }
    cross("SF", hull);
    EXPECT_EQ(raceEnds, 1);
    seconds(1);
    EXPECT_EQ(lapsText(), "3/3") << "frozen after the finish";
}

TEST_F(LapLinesTest, WithOneLapTheFirstCountedFinishEndsTheRace) {
    // Changed after the race was set up, so the test relies on the lap goal being looked up at the
    // crossing. Entry 0 asks for one lap.
    GameConstants::SelectedLevelIndex = 0;
    resetCounts();
    // The F comes before any start and is not counted; the S then opens the lap that the next F
    // completes.
    cross("FS", hullOf(*playerShip()));
    EXPECT_EQ(raceEnds, 0);
    cross("F", hullOf(*playerShip()));
    EXPECT_EQ(raceEnds, 1);
}

TEST_F(LapLinesTest, TheLapsTextsFirstRunOnlyNotesThePlayersId) {
    resetCounts();
    seconds(0.3f);
    ASSERT_EQ(lapsText(), "1/3");
    // Makes the next check act as the first one: it stores the id and leaves the text alone,
    // although a lap has been completed. The check after it writes "2/3".
    EndingPoint::instance->_playerVehicleId = -1;
    cross("SF", hullOf(*playerShip()));
    seconds(0.25f);
    EXPECT_EQ(EndingPoint::instance->_playerVehicleId, playerId());
    EXPECT_EQ(lapsText(), "1/3");
    seconds(0.25f);
    EXPECT_EQ(lapsText(), "2/3");
}

} // namespace
} // namespace hr
