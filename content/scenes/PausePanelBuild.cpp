#include "content/scenes/PausePanelBuild.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/OfferPanels.h"
#include "content/scenes/SettingsPanelBuild.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PurchaseGrants.h"
#include "game/options/SettingsPanel.h"
#include "game/screens/PausePanel.h"
#include "game/screens/RewardedVideoAdNotAvailablePanel.h"

namespace hr {

namespace {

// The box sits high enough that its last row stays well clear of a banner along the screen's foot
// (up to 150 units high: a banner is up during the fly-by and the countdown).
constexpr Vec2 kBoxSize{860, 800};
constexpr float kBoxY = 50;
constexpr float kRowStep = 120;
constexpr Vec2 kButtonSize{560, 100};
constexpr Vec2 kOfferSize{660, 100};

float rowY(int row) { return kBoxY + 190 - static_cast<float>(row) * kRowStep; }

} // namespace

PausePanel& addPausePanel(Node& canvas) {
    Node& panel = addModal(canvas, "PausePanel", kBoxSize, {0, 0, 0, 0.55f});
    panel.findChild("Box")->getComponent<RectTransform>()->anchoredPosition = {0, kBoxY};
    const float titleY = kBoxY + kBoxSize.y / 2 - 80;
    addLabel(panel, "Title", {{0.5f, 0.5f}, {800, 120}, {0, titleY}}, "PAUSED", 80, TextAlignment::MiddleCenter,
             kPanelAccentColor);
    auto& pause = panel.addComponent<PausePanel>();
    pause.ResumeBtn = &addButton(panel, "ResumeBtn", {{0.5f, 0.5f}, kButtonSize, {0, rowY(0)}}, "RESUME",
                                 neon::withAlpha(neon::kLime, 0.85f));
    pause.RestartBtn = &addButton(panel, "RestartBtn", {{0.5f, 0.5f}, kButtonSize, {0, rowY(1)}}, "RESTART", kPanelButtonColor);
    pause.HomeBtn = &addButton(panel, "HomeBtn", {{0.5f, 0.5f}, kButtonSize, {0, rowY(2)}}, "HOME", kPanelButtonColor);
    pause.RemoveAdsBtn = &addUnlockOffer(panel, "RemoveAdsBtn", {{0.5f, 0.5f}, kOfferSize, {0, rowY(3)}}, "REMOVE ADS",
                                         ProductIds::RemoveAds);
    pause.SkipLevelBtn = &addButton(panel, "SkipLevelBtn", {{0.5f, 0.5f}, kOfferSize, {0, rowY(4)}},
                                    "SKIP LEVEL: VIDEO", neon::withAlpha(neon::kAmber, 0.85f));
    pause.RewardedVideoNotAvailablePanel =
        &addVideoNotAvailablePanel(panel, "RewardedVideoNotAvailablePanel", nullptr).node();
    // The settings open over the panel, which stays open behind them, so the game stays frozen.
    SettingsPanel& settings = addSettingsPanel(canvas);
    Button& openSettings = addButton(panel, "SettingsButton", {{0.5f, 0.5f}, {200, 84}, {300, titleY}}, "SETTINGS",
                                     kPanelButtonColor);
    openSettings.onClick->add(settings, [&settings] { settings.node().setActive(true); });
    panel.setActive(false);
    return pause;
}

} // namespace hr
