/*
 * Checks that the speedometer converts the ship's speed from metres per second to km/h, and that
 * it stays idle when there is no player. The first frame already yields the Speed value but no
 * label, so the label is checked one frame later.
 */
#include "ShipWorld.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

TEST(SpeedoMeterTest, FirstFrameFindsTheBodyWithoutALabelThenShowsWholeKmhWithTwoDigitsAtLeast) {
    struct Case {
        float metresPerSecond;
        const char* label;
    };
    // 1.4 m/s is 5.04 km/h and shows as 05, and 34.5 m/s is 124.2 and shows as 124. Each case
    // needs a new world, because a meter has its first frame only once.
    for (const Case& c : {Case{1.4f, "05 Km/h"}, Case{34.5f, "124 Km/h"}, Case{0, "00 Km/h"}}) {
        ShipWorld world;
        Ship ship = world.ship({.raceShip = false, .player = true});
        ship.rb->setVelocity({0, 0, c.metresPerSecond});
        // The player already holds its meter when ship() returns, before any frame has run.
        SpeedoMeter& meter = *ship.player->_speedoMeter;
        world.step();
        EXPECT_EQ(ship.speedText->text(), "");
        EXPECT_NEAR(meter.Speed, c.metresPerSecond * 3.6f, 1e-3f);

        world.step();
        EXPECT_EQ(ship.speedText->text(), c.label);
        EXPECT_NEAR(ship.player->Speed(), c.metresPerSecond * 3.6f, 1e-3f);
    }
}

TEST(SpeedoMeterTest, WithoutAPlayerNothingHappens) {
    ShipWorld world;
    Node& meterNode = world.scene.createRoot("SpeedoMeter");
    auto& meter = meterNode.addComponent<SpeedoMeter>();
    meter.speedText = &meterNode.addComponent<Text>();
    // The marker text makes any write to the label visible.
    meter.speedText->setText("--");
    world.step(3);
    EXPECT_EQ(meter.speedText->text(), "--");
    EXPECT_EQ(meter.Speed, 0);
}

} // namespace
} // namespace hr::test
