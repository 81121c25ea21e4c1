/*
 * Fills the main menu screen with its title, buttons and unlock offer, and hands them to the
 * MainMenu component made earlier. addMainMenuPanel creates the small buttons without an offset;
 * addMenuButtonGrid later finds them by name and lays them out, so it must run after it and after
 * the panel's other buttons exist.
 */
#include "content/art/NeonPalette.h"
#include "content/scenes/LinkNoteBuild.h"
#include "content/scenes/MainMenuParts.h"
#include "content/scenes/MenuNavigation.h"
#include "content/scenes/MenuSettings.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameConstants.h"
#include "game/data/PurchaseGrants.h"
#include "game/menus/LinkOpener.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuButtonGrid.h"
#include "game/menus/TopCanvas.h"

namespace hr {
namespace {

// The complete-unlock offer: a card on the right, under the ship.
Button& addUnlockEverythingCard(Node& panel) {
    Node& card = addPanel(panel, "UnlockEverythingCard", {{1, 0}, {560, 250}, {-60, kAboveBanner}, {1, 0}}, neon::kMagenta);
    addLabel(card, "Title", {{0.5f, 1}, {520, 70}, {0, -20}, {0.5f, 1}}, "UNLOCK EVERYTHING", 42,
             TextAlignment::MiddleCenter, neon::kMagenta);
    addLabel(card, "Details", {{0.5f, 1}, {520, 50}, {0, -90}, {0.5f, 1}}, "All ships, all levels, no ads", 30,
             TextAlignment::MiddleCenter, kMenuTextMuted);
    Image& badge = addImage(card, "GetIt", {{0.5f, 0}, {300, 84}, {0, 24}, {0.5f, 0}}, kMenuSecondary);
    badge.sprite = "Pill";
    badge.raycastTarget = false; // the whole card is the button
    Text& price = addLabel(badge.node(), "Text", {{0.5f, 0.5f}, {300, 84}}, "GET IT", 38);
    Button& button = card.addComponent<Button>();
    // The badge's label doubles as the price text, and the whole card is the offer that goes once
    // bought.
    sellUnlock(button, ProductIds::UnlockEverything, card, "unlockEverything", &price);
    return button;
}

} // namespace

void addMainMenuPanel(MenuBuild& build) {
    Node& panel = addStretchedBox(*build.screens, "MainMenuPanel");
    MainMenu& menu = *build.mainMenu;
    menu.mainMenuPanel = &panel;
    menu.rateUsUrl = build.settings.rateUsUrl;

    addLabel(panel, "Title", {{0, 1}, {900, 150}, {70, -150}, {0, 1}}, "HOVERRACE", 130, TextAlignment::MiddleLeft,
             neon::kCyan);
    addLabel(panel, "Tagline", {{0, 1}, {900, 60}, {76, -290}, {0, 1}}, "Neon hover-ship racing", 36,
             TextAlignment::MiddleLeft, kMenuTextMuted);
    // The height is -60 + 145 = 85, so the lower edge sits at 10, and the button moves along with
    // the grid's first row.
    menu.startRaceButton = &addButton(panel, "StartRaceButton", {{0, 0.5f}, {640, 150}, {70, kFirstSmallButton.y + 145}, {0, 0.5f}},
                                      "START RACE", kMenuPrimary);
    menu.startRaceButton->firstFocus = true;
    // Placed by the grid of small buttons (addMenuButtonGrid).
    menu.dailyRewardButton = &addButton(panel, "DailyRewardButton", {{0, 0.5f}, kSmallButton}, "DAILY GOLD", kMenuSecondary);
    menu.rateUsButton = &addButton(panel, "RateUsButton", {{0, 0.5f}, kSmallButton}, "RATE US", kMenuSecondary);
    menu.removeAdsButton = &addButton(panel, "RemoveAdsButton", {{0, 0.5f}, kSmallButton}, "REMOVE ADS", kMenuQuiet);
    sellUnlock(*menu.removeAdsButton, ProductIds::RemoveAds, menu.removeAdsButton->node(), "removeAds");
    menu.unlockEverythingCard = &addUnlockEverythingCard(panel);
    // Over the sky right of the title, clear of every button.
    menu.linkOpener = &addLinkNote(menu.node(), panel, {{1, 1}, {760, 110}, {-60, -150}, {1, 1}});

    // No daily reward is kept: the button leads to the store's free gold.
    std::shared_ptr<MenuNavigation> navigation = build.navigation;
    // The top bar is built after this panel, so it is looked up at the press. Without one the
    // store still opens, only without the gold request made first.
    menu.dailyRewardButton->onClick->add([navigation] {
        if (navigation->topBar) navigation->topBar->OnClickGoldBtn();
        navigation->openStore();
    });
    navigation->mainMenu = &panel;
}

void addMenuButtonGrid(MenuBuild& build) {
    Node& panel = *build.mainMenu->mainMenuPanel;
    auto& grid = panel.addComponent<MenuButtonGrid>();
    grid.firstCell = kFirstSmallButton;
    grid.cellSize = kSmallButton;
    // The order here is the order of the cells. A name with no child under the panel is skipped,
    // so it takes no cell.
    for (const char* name : {"DailyRewardButton", "RateUsButton", "RemoveAdsButton", "Privacy", "SettingsButton"}) {
        if (Node* button = panel.findChild(name)) grid.items.emplace_back(button);
    }
    // Runs last, once the cell sizes and items it works from are set.
    grid.Arrange();
}

} // namespace hr
