/*
 * Builds four modal overlays for the end of a race. Each builder lays a titled box on the given
 * canvas, adds its texts and buttons, hides the finished node and returns it ready to be opened
 * later. Two builders attach a panel component and return that; the other two return the bare node
 * and pass buttons back through reference parameters, so the caller has to wire those clicks.
 */
#include "content/scenes/RewardPanels.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/OfferPanels.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PurchaseGrants.h"
#include "game/screens/DoubleYourRewardPanel.h"
#include "game/screens/RewardPanel.h"

namespace hr {
namespace {

// Marks the button that moves the player on (watch, OK, change ship); the refusing buttons take
// other colours.
const Color kPrimary = neon::withAlpha(neon::kLime, 0.85f);

void addTitle(Node& modal, const char* title, float y, Color color) {
    addLabel(modal, "Title", {{0.5f, 0.5f}, {760, 100}, {0, y}}, title, 64, TextAlignment::MiddleCenter, color);
}

void addMessage(Node& modal, const char* text, float y) {
    addLabel(modal, "Message", {{0.5f, 0.5f}, {900, 80}, {0, y}}, text, 36, TextAlignment::MiddleCenter,
             neon::kTextMuted);
}

} // namespace

DoubleYourRewardPanel& addDoubleYourRewardPanel(Node& canvas) {
    Node& modal = addModal(canvas, "DoubleYourRewardPanel", {1000, 640});
    addTitle(modal, "DOUBLE YOUR REWARD", 230, neon::kAmber);
    auto& panel = modal.addComponent<DoubleYourRewardPanel>();
    panel.staringText = &addLabel(modal, "StaringText", {{0.5f, 0.5f}, {900, 70}, {0, 130}}, "", 40);
    panel.timerText = &addLabel(modal, "TimerText", {{0.5f, 0.5f}, {300, 150}, {0, 10}}, "", 120,
                                TextAlignment::MiddleCenter, neon::kAmber);
    // Track and bar share one rectangle, so wherever the fill stops short the faint white strip
    // still shows the full length. Move or resize the two together.
    addImage(modal, "TimerBarTrack", {{0.5f, 0.5f}, {760, 24}, {0, -90}}, {1, 1, 1, 0.08f}).raycastTarget = false;
    Image& bar = addImage(modal, "TimerBarImage", {{0.5f, 0.5f}, {760, 24}, {0, -90}}, neon::kAmber);
    // A filled image is cut by a fraction, so the countdown can shrink the bar without touching
    // its rectangle.
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    panel.timerBarImage = &bar;
    panel.collectRewardButton = &addButton(modal, "CollectRewardButton", {{0.5f, 0.5f}, {460, 110}, {0, -200}},
                                           "WATCH NOW", kPrimary);
    // The box reaches 500 to the right and 320 up from its middle; this button ends at 480 and
    // 300, which leaves 20 units in the corner on both sides.
    panel.crossButton = &addButton(modal, "CrossButton", {{0.5f, 0.5f}, {100, 100}, {430, 250}}, "X",
                                   neon::withAlpha(neon::kHotRed, 0.85f));
    panel.crossButton->backAction = true; // Escape or the pad's B declines the offer
    modal.setActive(false);
    return panel;
}

RewardPanel& addRewardPanel(Node& canvas) {
    Node& modal = addModal(canvas, "RewardPanel", {900, 560});
    addTitle(modal, "REWARD COLLECTED", 190, neon::kLime);
    // The gold goes on "coin-award-value-Text", the cash on "total-gold-value-Text".
    addFigure(modal, "coin-award-value-Text", "GOLD", {-200, 40}, neon::kAmber, 72);
    addFigure(modal, "total-gold-value-Text", "CASH", {200, 40}, neon::kAmber, 72);
    Node& options = addBox(modal, "Options", {{0.5f, 0.5f}, {900, 130}, {0, -170}});
    // With no offset given, the button sits in the middle of "Options", 170 below the panel's own
    // middle. It is neither returned nor stored here, so code that wires it finds it by its path;
    // keep both names.
    addButton(options, "OK-Button", {{0.5f, 0.5f}, {300, 110}}, "OK", kPrimary);
    auto& panel = modal.addComponent<RewardPanel>();
    modal.setActive(false);
    return panel;
}

Node& addUnlockEverythingPanel(Node& canvas, Button*& continueButton) {
    Node& modal = addModal(canvas, "UnlockEverythingPanel", {1000, 600});
    addTitle(modal, "UNLOCK EVERYTHING", 210, neon::kMagenta);
    addMessage(modal, "Every ship, every level, and no more ads.", 100);
    addUnlockOffer(modal, "BuyButton", {{0.5f, 0.5f}, {620, 120}, {0, -40}}, "UNLOCK EVERYTHING",
                   ProductIds::UnlockEverything);
    continueButton = &addButton(modal, "ContinueButton", {{0.5f, 0.5f}, {420, 100}, {0, -190}}, "NO THANKS",
                                kPanelButtonColor);
    modal.setActive(false);
    return modal;
}

// Both out parameters have the same type, so swapped arguments still compile: "race anyway" comes
// first in the list, though its button stands on the right.
Node& addRecommendedShipPanel(Node& canvas, Button*& proceedAnyway, Button*& changeVehicle) {
    Node& modal = addModal(canvas, "SelectRecomendedVehiclePanel", {1000, 560});
    addTitle(modal, "A FASTER SHIP HELPS", 190, neon::kCyan);
    addMessage(modal, "The next level recommends a better ship.", 80);
    changeVehicle = &addButton(modal, "ChangeVehicleButton", {{0.5f, 0.5f}, {400, 110}, {-220, -140}}, "CHANGE SHIP",
                               kPrimary);
    proceedAnyway = &addButton(modal, "ProceedAnywayButton", {{0.5f, 0.5f}, {400, 110}, {220, -140}}, "RACE ANYWAY",
                               kPanelButtonColor);
    modal.setActive(false);
    return modal;
}

} // namespace hr
