#include "content/scenes/PausePanelBuild.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/OfferPanels.h"
#include "content/scenes/SettingsPanelBuild.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/PurchaseGrants.h"
#include "game/options/SettingsPanel.h"
#include "game/screens/PausePanel.h"
#include "game/screens/RewardedVideoAdNotAvailablePanel.h"

namespace hr {

PausePanel& addPausePanel(Node& canvas) {
    Node& panel = addModal(canvas, "PausePanel", {860, 920}, {0, 0, 0, 0.55f});
    addLabel(panel, "Title", {{0.5f, 0.5f}, {800, 120}, {0, 350}}, "PAUSED", 80, TextAlignment::MiddleCenter,
             kPanelAccentColor);
    auto& pause = panel.addComponent<PausePanel>();
    pause.ResumeBtn = &addButton(panel, "ResumeBtn", {{0.5f, 0.5f}, {560, 110}, {0, 210}}, "RESUME",
                                 neon::withAlpha(neon::kLime, 0.85f));
    pause.RestartBtn = &addButton(panel, "RestartBtn", {{0.5f, 0.5f}, {560, 110}, {0, 80}}, "RESTART", kPanelButtonColor);
    pause.HomeBtn = &addButton(panel, "HomeBtn", {{0.5f, 0.5f}, {560, 110}, {0, -50}}, "HOME", kPanelButtonColor);
    pause.RemoveAdsBtn = &addUnlockOffer(panel, "RemoveAdsBtn", {{0.5f, 0.5f}, {660, 110}, {0, -200}}, "REMOVE ADS",
                                         ProductIds::RemoveAds);
    pause.SkipLevelBtn = &addButton(panel, "SkipLevelBtn", {{0.5f, 0.5f}, {660, 110}, {0, -330}},
                                    "SKIP LEVEL: VIDEO", neon::withAlpha(neon::kAmber, 0.85f));
    pause.RewardedVideoNotAvailablePanel =
        &addVideoNotAvailablePanel(panel, "RewardedVideoNotAvailablePanel", nullptr).node();
    // The settings open over the panel, which stays open behind them, so the game stays frozen.
    SettingsPanel& settings = addSettingsPanel(canvas);
    Button& openSettings = addButton(panel, "SettingsButton", {{0.5f, 0.5f}, {200, 84}, {300, 350}}, "SETTINGS",
                                     kPanelButtonColor);
    openSettings.onClick->add(settings, [&settings] { settings.node().setActive(true); });
    panel.setActive(false);
    return pause;
}

} // namespace hr
