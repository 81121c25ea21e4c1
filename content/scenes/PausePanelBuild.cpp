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

// The box fits between the HUD's top row (down to 152 units from the top) and its speed figure
// (up to 218 from the foot, above any banner), so no race figure reads through it.
constexpr Vec2 kBoxSize{860, 690};
constexpr float kBoxY = 33;
constexpr float kRowStep = 106;
constexpr Vec2 kButtonSize{560, 96};
constexpr Vec2 kOfferSize{660, 96};

float rowY(int row) { return kBoxY + 165 - static_cast<float>(row) * kRowStep; }

} // namespace

PausePanel& addPausePanel(Node& canvas) {
    Node& panel = addModal(canvas, "PausePanel", kBoxSize, {0, 0, 0, 0.55f});
    panel.findChild("Box")->getComponent<RectTransform>()->anchoredPosition = {0, kBoxY};
    const float titleY = kBoxY + kBoxSize.y / 2 - 70;
    addLabel(panel, "Title", {{0.5f, 0.5f}, {800, 100}, {0, titleY}}, "PAUSED", 80, TextAlignment::MiddleCenter,
             kPanelAccentColor);
    auto& pause = panel.addComponent<PausePanel>();
    pause.ResumeBtn = &addButton(panel, "ResumeBtn", {{0.5f, 0.5f}, kButtonSize, {0, rowY(0)}}, "RESUME",
                                 neon::withAlpha(neon::kLime, 0.85f));
    pause.ResumeBtn->backAction = true; // the pad's B resumes, as Start and the pause keys do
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
