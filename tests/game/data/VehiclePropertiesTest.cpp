/*
 * Checks ship lookup, ownership and stat bars on a copy of the default catalogue, with an
 * in-memory store as the source of ownership. GetSpecs takes a position counted from zero, while
 * ship ids and store keys count from one. A lookup also rewrites the bought flags from the store,
 * so the tests change a key, look up again and compare.
 */
#include "game/data/VehicleProperties.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/data/DefaultCatalogue.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

struct VehiclePropertiesTest : ::testing::Test {
    std::unique_ptr<SettingsStore> store = SettingsStore::inMemory();
    VehicleProperties ships = defaultCatalogue().vehicleProperties;
};

TEST_F(VehiclePropertiesTest, ShipNumberMinusOneFindsThatShip) {
    for (int shipNumber = 1; shipNumber <= ships.Length(); ++shipNumber) {
        EXPECT_EQ(ships.GetSpecs(shipNumber - 1, *store).ID(), shipNumber);
    }
}

TEST_F(VehiclePropertiesTest, OnlyTheValueOneUnderTheShipsKeyMeansOwned) {
    EXPECT_EQ(VehicleProperties::UnlockedVehicleKey(3), "UnlockedVehicleId_V3");
    const std::vector<std::pair<int, bool>> cases = {{1, true}, {2, false}, {0, false}, {-1, false}};
    for (const auto& [stored, owned] : cases) {
        // Ship 3 sits at position 2, so this key is the one that the lookup below depends on.
        store->setInt("UnlockedVehicleId_V3", stored);
        EXPECT_EQ(ships.GetSpecs(2, *store).Bought(), owned) << "stored " << stored;
    }
    store->deleteKey("UnlockedVehicleId_V3");
    EXPECT_FALSE(ships.GetSpecs(2, *store).Bought()) << "an absent key owns nothing";
    EXPECT_FALSE(ships.GetSpecs(0, *store).Bought()) << "not even the first ship is owned by default";
}

TEST_F(VehiclePropertiesTest, LookupRefreshesOwnershipOfEveryShipFromTheStore) {
    // Position 3 is ship 4, whose key is never written, and the lookup below asks for position 1.
    // The flag can therefore only be cleared by a refresh of the whole list.
    ships.vehicle[3].Bought(true); // a stale flag the store does not back
    store->setInt("UnlockedVehicleId_V2", 1);
    const VehicleSpecs& second = ships.GetSpecs(1, *store);
    EXPECT_TRUE(second.Bought()) << "a purchase shows on the very next lookup";
    EXPECT_FALSE(ships.vehicle[3].Bought()) << "every flag is recomputed, not just the looked-up one";

    store->setInt("UnlockedVehicleId_V2", 0);
    EXPECT_FALSE(ships.GetSpecs(1, *store).Bought());
}

TEST_F(VehiclePropertiesTest, PositionOutsideTheListFallsBackToTheNearestShipWithAWarning) {
    LogCapture log;
    // Length() is one past the last position, so the last ship comes back, and -1 gives ship 1.
    // Each of the two lookups adds one warning.
    EXPECT_EQ(ships.GetSpecs(ships.Length(), *store).ID(), ships.Length());
    EXPECT_EQ(ships.GetSpecs(-1, *store).ID(), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
}

TEST(VehicleSpecsTest, BarsAreFiguresOverTheirMaximaUnclamped) {
    VehicleSpecs specs;
    // The first row holds the maxima: 9500, 0.02 and 10. A top speed of 4750 gives 4750 / 9500 =
    // 0.5, which integer division would turn into 0, and 19000 gives 2.0 because nothing caps the
    // bar at 1.
    const std::vector<std::tuple<int, float, float, float, float, float>> cases = {
        // topSpeed, acceleration, handling -> top-speed, acceleration and handling bars
        {9500, 0.02f, 10, 1.0f, 1.0f, 1.0f},
        {4750, 0.01f, 7, 0.5f, 0.5f, 0.7f},
        {19000, 0.03f, 12, 2.0f, 1.5f, 1.2f},
        {0, 0, 0, 0, 0, 0},
    };
    for (const auto& [topSpeed, acceleration, handling, topBar, accelerationBar, handlingBar] : cases) {
        specs.topSpeed = topSpeed;
        specs.acceleration = acceleration;
        specs.handling = handling;
        EXPECT_FLOAT_EQ(specs.TopSpeedPercentage(), topBar) << topSpeed;
        EXPECT_FLOAT_EQ(specs.AccelerationPercentage(), accelerationBar) << acceleration;
        EXPECT_FLOAT_EQ(specs.HandlingPercentage(), handlingBar) << handling;
    }
}

TEST_F(VehiclePropertiesTest, DefaultValuesResetFiguresButKeepIdSensitivityAndAssist) {
    // These values are set to differ from the expected defaults where it matters: sensitivity and
    // assist must survive the reset, while bought must go back to its default.
    for (VehicleSpecs& specs : ships.vehicle) {
        specs.sensitivity = 0.2f;
        specs.assist = true;
        specs.bought = true;
    }
    ships.SetDefaultValues();
    for (std::size_t i = 0; i < ships.vehicle.size(); ++i) {
        const VehicleSpecs& specs = ships.vehicle[i];
        // Starts from a default-constructed VehicleSpecs, so each field not set below is expected
        // to equal the type's own initial value.
        VehicleSpecs expected;
        expected.vehicleId = static_cast<int>(i) + 1;
        expected.vehicleName = "Default Name";
        expected.sensitivity = 0.2f;
        expected.assist = true;
        EXPECT_EQ(specs, expected) << "ship " << i + 1;
    }
    // The stock figures themselves.
    const VehicleSpecs& specs = ships.vehicle[0];
    // Written as literals because the loop above compares against the type's own defaults and
    // would still pass if those and the reset values changed together.
    EXPECT_EQ(specs.cashPrice, 20000);
    EXPECT_EQ(specs.coinPrice, 2000);
    EXPECT_EQ(specs.topSpeed, 6000);
    EXPECT_FLOAT_EQ(specs.acceleration, 0.014f);
    EXPECT_FLOAT_EQ(specs.hoverHeight, 2);
    EXPECT_FLOAT_EQ(specs.turboTime, 2.5f);
}

} // namespace
} // namespace hr
