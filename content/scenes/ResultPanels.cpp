/*
 * Builds the two panels that end a race, one for a completed level and one for a failed one. Both
 * start from the same framed box and stack figures, two offer boxes and a row of buttons by
 * offsets from its centre. The game component sits on the panel's own node and is given pointers
 * to the texts, boxes and buttons it works with. Each panel is switched off once it is fully
 * wired, so it stays hidden until something activates it.
 */
#include "content/scenes/ResultPanels.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/OfferPanels.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRow.h"
#include "game/data/PurchaseGrants.h"
#include "game/screens/FailurePanel.h"
#include "game/screens/SuccessPanel.h"

namespace hr {
namespace {

// Half of this is 640 by 460, the limit for the centre-based offsets below. A button row at y -350
// and 110 tall reaches down to -405, which leaves 55 under it.
constexpr Vec2 kPanelSize{1280, 920};
// Two of these at x -320 and 320 cover -620 to -20 and 20 to 620, so a wider box would need new
// positions too.
constexpr Vec2 kOfferSize{600, 170};

Node& addResultBox(Node& canvas, const char* name, const char* title, Color accent) {
    Image& box = addImage(canvas, name, {{0.5f, 0.5f}, kPanelSize}, kPanelBackColor);
    box.sprite = "Rounded";
    Node& panel = box.node();
    addFrame(panel, accent);
    addLabel(panel, "Title", {{0.5f, 0.5f}, {1100, 120}, {0, 370}}, title, 84, TextAlignment::MiddleCenter, accent);
    return panel;
}

// An offer box with its line of text above its button.
Node& addOfferBox(Node& panel, const char* name, Vec2 position, const std::string& line) {
    Image& box = addImage(panel, name, {{0.5f, 0.5f}, kOfferSize, position}, {1, 1, 1, 0.05f});
    box.sprite = "Rounded";
    // The tinted box is mere background and must not catch touches itself.
    box.raycastTarget = false;
    addLabel(box.node(), "Line", {{0.5f, 1}, {560, 50}, {0, -12}, {0.5f, 1}}, line, 30, TextAlignment::MiddleCenter,
             neon::kTextMuted);
    return box.node();
}

// x is the button's centre, so changing a width moves both edges and the neighbours' gaps must be
// checked again.
Button& addRowButton(Node& panel, const char* name, float x, const char* caption, Color color, float width = 270) {
    return addButton(panel, name, {{0.5f, 0.5f}, {width, 110}, {x, -350}}, caption, color);
}

} // namespace

SuccessPanel& addSuccessPanel(Node& canvas) {
    Node& panel = addResultBox(canvas, "SuccessPanel", "LEVEL COMPLETE", neon::kLime);
    auto& success = panel.addComponent<SuccessPanel>();
    // Figures are 360 wide, so centres 400 apart leave 40 between them. The texts stay empty until
    // they are given values.
    success.PositionText = &addFigure(panel, "PositionText", "POSITION", {-400, 220}, neon::kTextPrimary);
    success.timeText = &addFigure(panel, "TimeText", "TIME", {0, 220}, neon::kTextPrimary);
    success.bestTimeText = &addFigure(panel, "BestTimeText", "BEST TIME", {400, 220}, neon::kCyan);
    success.cashText = &addFigure(panel, "CashText", "CASH EARNED", {-250, 60}, neon::kAmber, 72);
    success.goldText = &addFigure(panel, "GoldText", "GOLD EARNED", {250, 60}, neon::kAmber, 72);

    Node& collect = addOfferBox(panel, "Ad_CollectGoldPanel", {-320, -130}, "WATCH A VIDEO TO DOUBLE YOUR REWARD");
    // The component gets the whole box besides its button, so the offer can be shown or hidden
    // together with its line of text.
    success.Ad_CollectGoldPanel = &collect;
    // The caption is empty because the row of two labels added below forms the button's text.
    success.doubleRewardAdButton = &addButton(collect, "DoubleRewardAdButton", {{0.5f, 0}, {520, 96}, {0, 16}, {0.5f, 0}},
                                              "", neon::withAlpha(neon::kAmber, 0.85f));
    // Caption and figure read as one phrase, centred on the button whatever the figure's length.
    Node& offer = success.doubleRewardAdButton->node();
    offer.addComponent<TextRow>();
    addLabel(offer, "Caption", {{0.5f, 0.5f}, {300, 96}}, "CASH TO", 40, TextAlignment::MiddleLeft);
    success.doubleCashText = &addLabel(offer, "DoubleCashText", {{0.5f, 0.5f}, {200, 96}}, "", 40, TextAlignment::MiddleLeft);

    Node& removeAds = addOfferBox(panel, "RemoveAdPanel", {320, -130}, "PLAY ON WITHOUT ADS");
    success.RemoveAdPanel = &removeAds;
    success.removeAdsButton = &addUnlockOffer(removeAds, "RemoveAdsButton", {{0.5f, 0}, {520, 96}, {0, 16}, {0.5f, 0}},
                                              "REMOVE ADS", ProductIds::RemoveAds);

    success.menuButton = &addRowButton(panel, "MenuButton", -460, "HOME", kPanelButtonColor);
    success.restartButton = &addRowButton(panel, "RestartButton", -170, "RESTART", kPanelButtonColor);
    success.vehicleSelectionButton = &addRowButton(panel, "VehicleSelectionButton", 120, "SHIPS", kPanelButtonColor);
    // NEXT is 310 wide against 270 for the others, so its centre lies 320 further on instead of
    // 290. It covers 285 to 595, which mirrors HOME's left edge at -595 and keeps the row centred.
    success.nextButton = &addRowButton(panel, "NextButton", 440, "NEXT", neon::withAlpha(neon::kLime, 0.85f), 310);
    // Going on to the next level is the choice focused first when the panel opens.
    success.nextButton->firstFocus = true;
    panel.setActive(false);
    return success;
}

// Unlike the success panel, this one has no times and no way to the next level. Its gold offer is
// a fixed one, not a doubling of what was earned.
FailurePanel& addFailurePanel(Node& canvas) {
    Node& panel = addResultBox(canvas, "FailurePanel", "LEVEL FAILED", neon::kHotRed);
    auto& failure = panel.addComponent<FailurePanel>();
    failure.positionText = &addFigure(panel, "PositionText", "POSITION", {0, 220}, neon::kTextPrimary);
    failure.cashText = &addFigure(panel, "CashText", "CASH EARNED", {-250, 60}, neon::kAmber, 72);
    failure.goldText = &addFigure(panel, "GoldText", "GOLD EARNED", {250, 60}, neon::kAmber, 72);

    Node& collect = addOfferBox(panel, "Ad_CollectGoldPanel", {-320, -130}, "WATCH A VIDEO FOR GOLD");
    failure.Ad_CollectGoldPanel = &collect;
    // The amount is written into the caption and no text pointer is handed over for it, so a
    // changed reward needs this text changed as well.
    failure.collectGoldButton = &addButton(collect, "CollectGoldButton", {{0.5f, 0}, {520, 96}, {0, 16}, {0.5f, 0}},
                                           "VIDEO: +10 GOLD", neon::withAlpha(neon::kAmber, 0.85f));
    Node& removeAds = addOfferBox(panel, "IAP_RemoveAdsPanel", {320, -130}, "PLAY ON WITHOUT ADS");
    failure.IAP_RemoveAdsPanel = &removeAds;
    failure.removeAdsButton = &addUnlockOffer(removeAds, "RemoveAdsButton", {{0.5f, 0}, {520, 96}, {0, 16}, {0.5f, 0}},
                                              "REMOVE ADS", ProductIds::RemoveAds);

    failure.menuButton = &addRowButton(panel, "MenuButton", -380, "HOME", kPanelButtonColor);
    failure.vehicleSelectionButton = &addRowButton(panel, "VehicleSelectionButton", -60, "SHIPS", kPanelButtonColor);
    // TRY AGAIN takes the wide, bright place that NEXT has after a win: centred on 320 and 360
    // wide, it covers 140 to 500, clear of SHIPS, which ends at 75.
    failure.restartButton = &addRowButton(panel, "RestartButton", 320, "TRY AGAIN", neon::withAlpha(neon::kLime, 0.85f), 360);
    failure.restartButton->firstFocus = true;
    panel.setActive(false);
    return failure;
}

} // namespace hr
