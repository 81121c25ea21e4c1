#include "GameFixture.h"

#include "engine/app/Application.h"

namespace hr {
namespace {

using testing::Game;
using testing::play;
using testing::TempDir;

// A new player's first start, played by an automation script on the real scenes: the consent
// question, the main menu, buying and confirming the first ship, region 1, level 1, the race on
// the autopilot, the result, and on to level 2 without the double reward.
constexpr const char* kFirstStart = R"(
wait active TermsPanel true 2
seconds 5
expect scene Consent
expect setting TermsShown <absent>
click TermsPanel/Question/AcceptButton
expect setting TermsShown 1
expect setting userConsent 1
seconds 9.8
expect scene Consent
wait scene MainMenu 0.5
# the ads started with the answer, and a welcome ad shows over the menu
expect active AdOverlay true
click AdOverlay/CloseButton
wait active MainMenuPanel/StartRaceButton true 1
frames 3
click MainMenuPanel/StartRaceButton
wait active VehicleSelectionPanel true 1
# the garage makes one ship model a frame
frames 10
expect text VehicleSelectionPanel/VehicleName "Comet"
expect setting CASH 1000
click VehicleSelectionPanel/BuyWithCashButton
frames 2
expect setting CASH 0
expect setting UnlockedVehicleId_V1 1
click VehicleSelectionPanel/SelectVehicleButton
frames 2
expect setting LastSelectedVehicle 1
wait active RegionSelectionPanel true 1
frames 3
click RegionSelectionPanel/RegionButtons/Region-1
wait active LevelSelection-R1 true 1
seconds 0.3
click LevelSelection-R1/LevelButtonsContainer/Level-1
wait scene GamePlay_Region_1 1
wait active ObjectivePanel/Content/Box/Ok-Button true 30
frames 2
click ObjectivePanel/Content/Box/Ok-Button
# at the countdown's GO the autopilot takes the ship
wait text CountDownText "GO" 30
key down G
frames 2
key up G
wait scene GameOver 600
wait active SuccessPanel true 5
# the panel records the win in its first frame
frames 3
expect setting UnlockedLevelId_R1L1 1
expect setting UnlockedLevelOfRegion_R1 2
# the level-complete ad closes once it lets the player
wait active AdOverlay true 2
wait text AdOverlay/Panel/Countdown "Sponsored" 10
click AdOverlay/CloseButton
frames 2
click SuccessPanel/NextButton
wait active DoubleYourRewardPanel true 1
frames 2
click DoubleYourRewardPanel/CrossButton
wait scene GamePlay_Region_1 1
# the level template's copy is named after its number
wait active /L2 true 5
)";

// A later start on the same settings: no question, straight on to the main menu.
constexpr const char* kSecondStart = R"(
frames 3
expect active TermsPanel false
expect active Loading true
expect setting userConsent 1
wait scene MainMenu 11
wait active MainMenuPanel true 1
)";

TEST(WholeGameTest, ANewPlayerAnswersBuysTheFirstShipWinsTheFirstLevelAndGoesOnToTheSecond) {
    TempDir temp;
    const auto settings = temp.path / "settings.db";
    std::string failure;
    {
        Game game(settings, "fill", "ok");
        game.open("Consent");
        ASSERT_EQ(play(game, kFirstStart, failure), 0) << failure << " (finished " << GameConstants::wonPosition << ")";
        EXPECT_EQ(GameConstants::GameOverValue, GameOverStatus::Success);
    }
    Game again(settings, "fill", "ok");
    again.open("Consent");
    EXPECT_EQ(play(again, kSecondStart, failure), 0) << failure;
}

} // namespace
} // namespace hr
