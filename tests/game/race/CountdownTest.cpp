/*
 * Checks the start countdown step by step and what it hands over to the race. The starting line
 * raises an event for each step; the tests run a level without cut-scene up to the objective panel
 * and close it, then listen to those events or read the line's text and lights. The last test uses
 * the same line after the start, as the trigger the player's ship enters.
 */
#include "RaceFixture.h"

namespace hr {
namespace {

class CountdownTest : public RaceFixture {
protected:
    /// Arms the countdown on a level without cut-scene and closes the objective panel.
    void armCountdown(LevelShape shape) {
        addLevelTemplates(shape);
        runToObjective();
        frames(1);
        line = StartingPoint::instance.get();
        closeObjective();
    }

    /// Which of the six lights of a set are lit, red 0, red 1, orange 0, orange 1, green 0, green 1.
    static std::string lit(const SignalLights& lights) {
        // With two lights in each list, 011000 means that the second red and the first orange
        // light are lit.
        std::string shown;
        for (const auto* list : {&lights.red, &lights.orange, &lights.green}) {
            for (const Ref<Node>& light : *list) shown += light->activeSelf() ? '1' : '0';
        }
        return shown;
    }

    // Null until a test has loaded a race; the fixture does not own it.
    StartingPoint* line = nullptr;
};

TEST_F(CountdownTest, EachStepSwitchesTheLightsThenSetsTheTextThenRaisesItsEvent) {
    // Set up by hand, because armCountdown would close the panel before the recorders below are
    // attached.
    addLevelTemplates({.aiShips = 1, .cutSceneSeconds = 0});
    runToObjective();
    line = StartingPoint::instance.get();
    struct Step {
        std::string text;
        std::string lights1, lights2;
    };
    std::vector<Step> seen;
    // Takes the state at the moment of the event. A step that raised its event before switching
    // its lights or setting its text would record the state of the step before.
    auto record = [&] {
        seen.push_back({line->currentCountValue, lit(line->signalLights1), lit(line->signalLights2)});
    };
    for (Event<>* event : {&line->onCountDownBegin, &line->on_Ready, &line->on_3, &line->on_2, &line->on_1,
                           &line->on_Go, &line->onCountDownEnded}) {
        event->add(record);
    }
    frames(1);
    closeObjective();
    seconds(4);
    // The first event comes with no text and all lights off. The last step changes neither, so GO
    // with its green light is recorded twice.
    const Step expected[] = {{"", "000000", "000000"},       {"READY", "100000", "100000"}, {"3", "100000", "100000"},
                             {"2", "011000", "011000"},      {"1", "011000", "011000"},     {"GO", "000010", "000010"},
                             {"GO", "000010", "000010"}};
    // An ASSERT, because the loop below uses the positions in seen to index expected.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].text, expected[i].text) << "step " << i;
        EXPECT_EQ(seen[i].lights1, expected[i].lights1) << "step " << i;
        EXPECT_EQ(seen[i].lights2, expected[i].lights2) << "step " << i;
    }
}

TEST_F(CountdownTest, TheEndStepHandsControlToTheRaceAndClearsGoOneSecondLater) {
    armCountdown({.aiShips = 1, .cutSceneSeconds = 0});
    // Both start as true, so the test also fails if the listener is never called.
    bool controlsAtEnd = true;
    bool begunAtEnd = true;
    line->onCountDownEnded.add([&] {
        controlsAtEnd = Player::Instance->RaceShip()->controlls;
        begunAtEnd = GamePlayManager::Instance->GamePlayBegun();
    });
    ASSERT_TRUE(runUntil([] { return GamePlayManager::Instance->GamePlayBegun(); }, 600));
    EXPECT_FALSE(controlsAtEnd) << "set from GamePlayBegun, still false then";
    EXPECT_FALSE(begunAtEnd);
    EXPECT_TRUE(Player::Instance->RaceShip()->controlls) << "the race start switches them on";
    // 0.9 and then 1.1 seconds after the start lie on either side of the moment when GO is
    // cleared.
    seconds(0.9f);
    EXPECT_EQ(line->currentCountValue, "GO");
    seconds(0.2f);
    EXPECT_EQ(line->currentCountValue, "");
}

TEST_F(CountdownTest, LightsWithAnIncompleteListStayAsTheyAre) {
    armCountdown({.aiShips = 1, .cutSceneSeconds = 0});
    // Only the second set loses a light, yet the first set stays dark too: one short list holds
    // back both.
    line->signalLights2.green.pop_back();
    seconds(3.2f);
    EXPECT_EQ(lit(line->signalLights1), "000000");
    EXPECT_EQ(line->currentCountValue, "GO") << "the steps go on with their texts";
    EXPECT_TRUE(GamePlayManager::Instance->GamePlayBegun());
}

TEST_F(CountdownTest, ThePlayersStartLineEntryStartsThePositionChecksEveryTime) {
    armCountdown({.aiShips = 2, .cutSceneSeconds = 0});
    ASSERT_TRUE(runUntil([] { return GamePlayManager::Instance->GamePlayBegun(); }, 600));
    HUDManager& hud = *HUDManager::instance;
    // Taken as a base, since the HUD may already be running sequences of its own.
    const int before = engine.sequences().runningCount(hud);
    Collider& hull = hullOf(*playerShip());
    // The trigger's events are raised by hand, without moving the ship. Two entries add two pairs
    // of checks, while the lap count stands at 1 after both.
    line->onTriggerEntered(hull);
    EXPECT_EQ(engine.sequences().runningCount(hud), before + 2) << "a position and a wrong-way check";
    line->onTriggerExited(hull);
    line->onTriggerEntered(hull);
    EXPECT_EQ(engine.sequences().runningCount(hud), before + 4) << "counted or not, the entry starts a pair";
    EXPECT_EQ(line->GetLapsOfVehicleId(playerId()), 1);
}

} // namespace
} // namespace hr
