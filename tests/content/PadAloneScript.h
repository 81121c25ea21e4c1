#pragma once

namespace hr::testing {

// A first start played with the pad alone, as a player without keyboard or mouse would: the consent
// question, the garage, region and level chosen, the fly-by skipped and the objective closed with
// A, the race flown with the trigger and handed to the autopilot, a pause from Start that B
// resumes, the win, and the double-reward offer declined with B on to the next race.
inline constexpr const char* kPadAlone = R"(
wait active TermsPanel/Question/AcceptButton true 10
frames 2
pad press DpadRight
frames 1
expect focus TermsPanel/Question/AcceptButton
pad press A
frames 1
expect setting userConsent 1
wait scene MainMenu 15
wait active MainMenuPanel/StartRaceButton true 1
frames 3
expect focus MainMenuPanel/StartRaceButton
pad press A
wait active VehicleSelectionPanel true 1
frames 10
expect focus VehicleSelectionPanel/BuyWithCashButton
pad press A
frames 2
expect setting UnlockedVehicleId_V1 1
expect focus VehicleSelectionPanel/SelectVehicleButton
pad press A
wait active RegionSelectionPanel true 1
frames 3
expect focus RegionSelectionPanel/RegionButtons/Region-1
pad press A
wait active LevelSelection-R1 true 1
seconds 0.3
expect focus LevelSelection-R1/LevelButtonsContainer/Level-1
pad press A
wait scene GamePlay_Region_1 1
frames 30
pad press A
wait active ObjectivePanel/Content/Box/Ok-Button true 30
frames 2
expect focus ObjectivePanel/Content/Box/Ok-Button
pad press A
frames 2
expect active ObjectivePanel false
wait text CountDownText "GO" 30
pad axis RightTrigger 1
seconds 3
pad press Start
frames 2
expect active PausePanel true
expect focus PausePanel/ResumeBtn
pad press B
frames 2
expect active PausePanel false
pad axis RightTrigger 0
pad press X
wait scene GameOver 600
wait active SuccessPanel true 5
frames 3
expect setting UnlockedLevelOfRegion_R1 2
expect focus SuccessPanel/NextButton
pad press A
wait active DoubleYourRewardPanel true 1
frames 2
pad press B
wait scene GamePlay_Region_1 1
wait active /L2 true 5
)";

} // namespace hr::testing
