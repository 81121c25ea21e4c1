/*
 * Builds the garage screen, where ships are viewed, compared, bought and chosen. Every control is
 * created under one stretched box and stored in the ship selection component, which is made
 * elsewhere and arrives through the build data. Small helpers make the comparison bars, the buy
 * buttons and the drag area, and fill the references they are given. Confirming a ship opens the
 * region screen through the shared navigation, which also learns of this panel. The finished panel
 * starts hidden.
 */
#include "content/art/NeonPalette.h"
#include "content/scenes/MainMenuParts.h"
#include "content/scenes/MenuNavigation.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettings.h"
#include "game/data/PurchaseGrants.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SpecificationPanel.h"
#include "game/menus/VehicleSelection.h"

namespace hr {
namespace {

constexpr float kBarWidth = 520;
constexpr Color kBarTrack{0.10f, 0.12f, 0.22f, 0.9f};
const SpriteLook kBetterLook{"Pill", {0.45f, 1.00f, 0.25f, 1}}; // the displayed ship gains here
const SpriteLook kWorseLook{"Pill", {1.00f, 0.30f, 0.32f, 1}};  // … and loses here
const SpriteLook kPlainLook{"Pill", {0.85f, 0.90f, 1.00f, 1}};

// The bar keeps its full width and shows a share of it: a fill of 0.5 leaves 260 of the 520 units
// visible. It starts empty and lets pointer input through.
Image& addBar(Node& row, const char* name, Color color) {
    Image& bar = addImage(row, name, {{0, 0}, {kBarWidth, 22}, {0, 4}, {0, 0}}, color);
    bar.sprite = "Pill";
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.setFillAmount(0);
    bar.raycastTarget = false;
    return bar;
}

// One figure: its name over a track, bar 2 (the higher value) drawn under bar 1 (the lower), so
// the part of bar 2 that shows is the difference between the two ships.
void addFigure(Node& panel, const char* name, const char* label, float y, Ref<Image>& bar1, Ref<Image>& bar2) {
    Node& row = addBox(panel, name, {{0, 0}, {kBarWidth, 80}, {30, y}, {0, 0}});
    addLabel(row, "Label", {{0, 1}, {kBarWidth, 40}, {0, 0}, {0, 1}}, label, 30, TextAlignment::MiddleLeft,
             kMenuTextMuted);
    // The track is an ordinary bar filled to the end, so its outline matches the two value bars
    // exactly.
    addBar(row, "Track", kBarTrack).setFillAmount(1);
    // Bar 2 has to be added before bar 1, because later children are drawn on top. With fills of
    // 0.8 and 0.6 the bars reach 416 and 312 units, and the 104 between them show in bar 2's
    // colour.
    bar2 = &addBar(row, "Bar2", kBetterLook.color);
    bar1 = &addBar(row, "Bar1", kPlainLook.color);
}

SpecificationPanel& addSpecificationPanel(Node& garage) {
    Node& panel = addPanel(garage, "SpecificationPanel", {{0, 0}, {580, 330}, {60, kAboveBanner}, {0, 0}}, neon::kCyan);
    auto& specs = panel.addComponent<SpecificationPanel>();
    // Rows are 80 high and placed 100 apart from the bottom up, so the top one ends at 300 of the
    // panel's 330 units.
    addFigure(panel, "TopSpeed", "TOP SPEED", 220, specs.topSpeedBar1, specs.topSpeedBar2);
    addFigure(panel, "Acceleration", "ACCELERATION", 120, specs.accelerationBar1, specs.accelerationBar2);
    addFigure(panel, "Handling", "HANDLING", 20, specs.handlingBar1, specs.handlingBar2);
    // These are the looks the bars were built with, plus the one for a loss, so the panel can
    // recolour a bar when the comparison changes.
    specs.defaultSprite = kPlainLook;
    specs.lowValueSprite = kWorseLook;
    specs.highValueSprite = kBetterLook;
    return specs;
}

// A buy button with its price: the caption on the left, the price in the currency's colour.
struct BuyButtonLook {
    const char* name;
    const char* caption;
    const char* priceName;
    Color priceColor;
    float y;
};

// The button's own text stays empty because caption and price are separate labels, aligned to
// opposite edges. The price label also starts empty and is returned through the reference, so it
// can be filled for each ship.
Button& addBuyButton(Node& garage, const BuyButtonLook& look, Ref<Text>& price) {
    Button& button = addButton(garage, look.name, {{1, 0}, {480, 110}, {-60, look.y}, {1, 0}}, "", kMenuSecondary);
    addLabel(button.node(), "Caption", {{0, 0.5f}, {270, 110}, {28, 0}, {0, 0.5f}}, look.caption, 34,
             TextAlignment::MiddleLeft);
    price = &addLabel(button.node(), look.priceName, {{1, 0.5f}, {190, 110}, {-28, 0}, {1, 0.5f}}, "", 44,
                      TextAlignment::MiddleRight, look.priceColor);
    return button;
}

// The area over the stand that turns the ship while a finger drags on it.
void addTurntableArea(Node& garage, VehicleSelection& selection) {
    // The image is fully transparent and serves only to catch the pointer. It is added before the
    // other garage controls, so those lie above it where they overlap.
    Image& area = addImage(garage, "RotationPad", {{0.5f, 0.5f}, {1100, 560}, {0, 40}}, Color::clear());
    auto& pad = area.node().addComponent<Button>();
    // Keeps focus navigation from stopping on an area that has nothing to see or confirm.
    pad.focusable = false;
    // Turning is a state held between press and release, so both events are needed; a click alone
    // could not tell when the drag ends.
    pad.onPointerPressed.add(selection, [&selection](const PointerEvent&) { selection.RotationPadState(true); });
    pad.onPointerReleased.add(selection, [&selection](const PointerEvent&) { selection.RotationPadState(false); });
}

void addShipTitle(Node& garage, VehicleSelection& selection) {
    selection.vehicleName = &addLabel(garage, "VehicleName", {{0.5f, 1}, {900, 110}, {0, -150}, {0.5f, 1}}, "", 90,
                                      TextAlignment::MiddleCenter, neon::kTextPrimary);
    Image& lock = addImage(garage, "LockImage", {{0.5f, 1}, {260, 56}, {0, -270}, {0.5f, 1}}, neon::kAmber);
    lock.sprite = "Pill";
    lock.raycastTarget = false;
    addLabel(lock.node(), "Text", {{0.5f, 0.5f}, {260, 56}}, "NOT OWNED", 30, TextAlignment::MiddleCenter,
             {0.05f, 0.05f, 0.1f, 1});
    selection.lockImage = &lock;
}

} // namespace

// The screens node, the garage component and the main menu in the build data are used without a
// check and must be set before this call.
void addGaragePanel(MenuBuild& build) {
    Node& garage = addStretchedBox(*build.screens, "VehicleSelectionPanel");
    VehicleSelection& selection = *build.garage;
    selection.gameSettings = build.catalogue;
    selection.vehicleSelectionPanel = &garage;
    build.mainMenu->vehicleSelectionPanel = &garage;
    // The reference is copied at this moment, so the main menu panel has to be built before the
    // garage.
    selection.mainMenuPanel = build.mainMenu->mainMenuPanel; // set by addMainMenuPanel
    selection.notEnoughMoneyPanel = build.notEnoughMoney;

    addTurntableArea(garage, selection);
    addShipTitle(garage, selection);
    selection.showLeftVehicleButton =
        &addButton(garage, "ShowLeftVehicleButton", {{0, 0.5f}, {130, 130}, {60, 80}, {0, 0.5f}}, "<", kMenuQuiet);
    selection.showRightVehicleButton =
        &addButton(garage, "ShowRightVehicleButton", {{1, 0.5f}, {130, 130}, {-60, 80}, {1, 0.5f}}, ">", kMenuQuiet);
    selection.specificationPanel = &addSpecificationPanel(garage);
    // Lies 130 units above the gold button, which is 110 high, so 20 units stay free when both are
    // offered.
    selection.buyWithCashButton =
        &addBuyButton(garage, {"BuyWithCashButton", "BUY WITH CASH", "CashPriceText", kMenuCash, kAboveBanner + 130}, selection.cashPriceText);
    selection.buyWithCoinButton =
        &addBuyButton(garage, {"BuyWithCoinButton", "BUY WITH GOLD", "CoinPriceText", kMenuAmber, kAboveBanner}, selection.coinPriceText);
    // Takes the same corner as the gold button and, at 140 high, reaches 10 units into the cash
    // button. It therefore has to be shown in place of the buy buttons, not beside them.
    selection.selectVehicleButton =
        &addButton(garage, "SelectVehicleButton", {{1, 0}, {480, 140}, {-60, kAboveBanner}, {1, 0}}, "SELECT", kMenuPrimary);
    // The focus starts on the ship's main action: buying it while it is locked, else choosing it.
    for (Button* main : {selection.buyWithCashButton.get(), selection.buyWithCoinButton.get(), selection.selectVehicleButton.get()}) {
        // All three are marked because which of them is in use changes with the ship on display.
        main->firstFocus = true;
    }
    selection.getFreeCoinsButton =
        &addButton(garage, "GetFreeCoinsButton", {{0.5f, 0}, {440, 100}, {0, kAboveBanner}, {0.5f, 0}}, "FREE GOLD +100",
                   kMenuQuiet);
    selection.unlockAllVehiclesButton =
        &addButton(garage, "UnlockAllVehiclesButton", {{1, 1}, {420, 90}, {-60, -150}, {1, 1}}, "UNLOCK ALL SHIPS",
                   kMenuQuiet);

    sellUnlock(*selection.unlockAllVehiclesButton, ProductIds::UnlockAllShips, selection.unlockAllVehiclesButton->node(),
               "unlockAllWeapons");

    // The confirmed ship goes on to the choice of region.
    std::shared_ptr<MenuNavigation> navigation = build.navigation;
    // The listener holds its own share of the navigation. The region screen is looked up at the
    // click, so it may be built after the garage; while it is unset, this listener does nothing.
    selection.selectVehicleButton->onClick->add([navigation] {
        if (navigation->regions) navigation->open(*navigation->regions);
    });
    navigation->garage = &garage;
    navigation->vehicleSelection = &selection;
    // Hidden last, once every control is in place and the navigation knows the panel.
    garage.setActive(false);
}

} // namespace hr
