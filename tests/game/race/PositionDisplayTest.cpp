/*
 * Checks the race position and the wrong-way notice that the HUD derives from the ships' trackers.
 * Each test calls race() to reach a running race with trackers that hold hand-set values, then
 * crossStartLine() to start the HUD's checks. After that it changes progressDistance or tWay and
 * lets 0.15 s pass, long enough for a check to pick the change up.
 */
#include "RaceFixture.h"

#include <cmath>

namespace hr {
namespace {

class PositionDisplayTest : public RaceFixture {
protected:
    /// Races with the given number of AI ships; their trackers and the player's are then set by hand.
    void race(int aiShips) {
        addLevelTemplates({.aiShips = aiShips, .cutSceneSeconds = 0});
        runToRace();
        hud = HUDManager::instance.get();
        player = Player::Instance->_distanceTracker.get();
        // The values set by hand have to survive the frames that follow. The player's tracker
        // therefore loses its circuit and the AI ships' trackers are disabled.
        player->circuit = nullptr;
        for (const Ref<DistanceTracker>& ship : hud->aiShips) ship->setEnabled(false);
        // A fresh root has no rotation, so the player's heading is +Z whatever the real ship does.
        heading = &engine.scenes().activeScene()->createRoot("Heading");
        hud->playerBody = heading;
    }

    void crossStartLine() {
        Collider& hull = hullOf(*playerShip());
        StartingPoint::instance->onTriggerEntered(hull);
        StartingPoint::instance->onTriggerExited(hull);
    }

    const std::string& positionText() const { return Player::Instance->positionText->text(); }
    const std::string& notice() const { return hud->infoText->text(); }

    HUDManager* hud = nullptr;
    DistanceTracker* player = nullptr;
    Node* heading = nullptr;
};

TEST_F(PositionDisplayTest, ThePositionCountsTheAiShipsAtOrAheadOfThePlayerWithItsSuffix) {
    race(20);
    player->progressDistance = 100;
    // A ship level with the player counts as ahead: 2 ahead and 1 level give 1 + 2 + 1 = 4. From
    // fourth on the suffix is TH, also for 21. The last row returns from 21st to first, so an
    // improving position is covered too.
    const struct {
        int ahead;
        int level;
        const char* shown;
    } cases[] = {{0, 0, "1ST"},  {1, 0, "2ND"},  {2, 0, "3RD"},  {3, 0, "4TH"}, {2, 1, "4TH"},
                 {10, 0, "11TH"}, {11, 0, "12TH"}, {20, 0, "21TH"}, {0, 0, "1ST"}};
    crossStartLine();
    for (const auto& c : cases) {
        for (int i = 0; i < 20; ++i) {
            // For 2 ahead and 1 level, ships 0 and 1 get 150, ship 2 gets the player's own 100 and
            // the rest get 50.
            const float progress = i < c.ahead ? 150.0f : i < c.ahead + c.level ? 100.0f : 50.0f;
            hud->aiShips[static_cast<std::size_t>(i)]->progressDistance = progress;
        }
        seconds(0.15f);
        EXPECT_EQ(positionText(), c.shown) << c.ahead << " ahead, " << c.level << " level";
        EXPECT_EQ(hud->PlayerPosition(), 1 + c.ahead + c.level);
    }
}

TEST_F(PositionDisplayTest, AloneThePlayerIsFirstFromTheFirstCheckAfterTheStartLine) {
    race(0);
    EXPECT_EQ(positionText(), "") << "the ship start's checks end before the race begins";
    crossStartLine();
    // No frame has run since the crossing, so the first check happens within the crossing itself.
    EXPECT_EQ(positionText(), "1ST");
    // With no AI ships to compare against, even a negative progress leaves the player first.
    player->progressDistance = -500;
    seconds(1);
    EXPECT_EQ(positionText(), "1ST");
}

TEST_F(PositionDisplayTest, TheWrongWayNoticeShowsBeyond120Degrees) {
    race(1);
    EXPECT_EQ(notice(), " ") << "cleared 2 s after the ship start";
    crossStartLine();
    // Turns a unit vector away from the +Z heading by the given angle, so its z is the cosine
    // between the two.
    const auto away = [](float degrees) {
        const float radians = degrees * 3.14159265f / 180;
        return Vec3{std::sin(radians), 0, std::cos(radians)};
    };
    // The limit is a cosine below -0.5: 119.5° gives about -0.492 and shows nothing, 120.5° gives
    // about -0.508 and shows the notice. A zero track has no direction and counts as the right
    // way. Rows that show the notice are followed by rows that must clear it.
    const struct {
        Vec3 track;
        bool wrongWay;
    } cases[] = {
        {away(180), true},     {away(0), false},      {away(119.5f), false}, {away(120.5f), true},
        {{0.8660254f, 0, -0.5f}, false}, // 120° exactly: its cosine is -0.5
        {away(150), true},     {{0, 0, 2}, false},    {{0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        player->tWay = c.track;
        seconds(0.15f);
        EXPECT_EQ(hud->IsInWrongWay, c.wrongWay) << c.track.x << ", " << c.track.z;
        EXPECT_EQ(notice(), c.wrongWay ? "WRONG WAY!" : "") << c.track.x << ", " << c.track.z;
    }
}

TEST_F(PositionDisplayTest, NoCheckRunsWhileGameTimeIsFrozenOrAfterTheFinish) {
    race(1);
    crossStartLine();
    hud->aiShips[0]->progressDistance = 200;
    seconds(0.15f);
    ASSERT_EQ(positionText(), "2ND");
    engine.time().setTimeScale(0);
    player->tWay = {0, 0, -1};
    player->progressDistance = 300;
    // Frames go on while game time stands still. Both new values would change the display, since
    // 300 beats 200 and -Z is the wrong way, so a check that ran would be noticed.
    frames(120);
    EXPECT_EQ(positionText(), "2ND");
    EXPECT_FALSE(hud->IsInWrongWay);
    engine.time().setTimeScale(1);
    seconds(0.15f);
    EXPECT_EQ(positionText(), "1ST");
    EXPECT_TRUE(hud->IsInWrongWay);

    GamePlayManager::Instance->RaceEnded();
    // These values would give second place and the right way, so the unchanged results show that
    // no check has run.
    hud->aiShips[0]->progressDistance = 400;
    player->tWay = {0, 0, 1};
    seconds(0.5f);
    EXPECT_EQ(hud->PlayerPosition(), 1) << "the position of the last check stays as the result";
    EXPECT_EQ(positionText(), "1ST");
    EXPECT_TRUE(hud->IsInWrongWay);
    // Goes further than the unchanged values: the HUD's sequences have ended and are not merely
    // waiting.
    EXPECT_EQ(engine.sequences().runningCount(*hud), 0);
}

} // namespace
} // namespace hr
