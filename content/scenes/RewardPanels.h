#pragma once

namespace hr {

class Button;
class DoubleYourRewardPanel;
class Node;
class RewardPanel;

/// The overlays of the won-race flow, each under the result canvas and inactive.

/// The wait-then-video step with its count, bar, "WATCH NOW" and cross buttons.
DoubleYourRewardPanel& addDoubleYourRewardPanel(Node& canvas);
/// The amounts just credited, with "Options/OK-Button".
RewardPanel& addRewardPanel(Node& canvas);
/// The complete-unlock offer; its "ContinueButton" is left for the builder to wire.
Node& addUnlockEverythingPanel(Node& canvas, Button*& continueButton);
/// The notice that the next level recommends a better ship.
Node& addRecommendedShipPanel(Node& canvas, Button*& proceedAnyway, Button*& changeVehicle);

} // namespace hr
