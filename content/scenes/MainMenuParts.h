#pragma once
#include "content/scenes/UiBuild.h"

#include <memory>
#include <string_view>

namespace hr {

class MainMenu;
class MenuNavigation;
class Node;
class Scene;
class Button;
class ShowroomSwitch;
class Text;
class VehicleSelection;
class VirtualCurrency;
struct GameSettings;
struct MenuSettings;

// The pieces of the "MainMenu" scene, built in the order of MainMenuScene.cpp. Each adds its
// screen or notices and records what the others wire to.

/// What the parts of the menu scene share while it is built.
struct MenuBuild {
    Scene& scene;
    const GameSettings& catalogue;
    const MenuSettings& settings;
    std::shared_ptr<MenuNavigation> navigation;
    Node* screens = nullptr; // the canvas of the screens, also the main menu object
    Node* notices = nullptr; // the canvas of the modal notices, drawn over the screens and the top bar
    MainMenu* mainMenu = nullptr;
    VehicleSelection* garage = nullptr;
    VirtualCurrency* wallet = nullptr;
    Node* notEnoughMoney = nullptr;
    Node* notAvailable = nullptr;
    ShowroomSwitch* showroom = nullptr;
};

/// The menu colours on top of the shared panel colours (ART.md).
inline constexpr Color kMenuPrimary{0.25f, 0.70f, 0.12f, 0.95f};  // the one main action of a screen
inline constexpr Color kMenuSecondary{0.10f, 0.55f, 0.85f, 0.95f};
inline constexpr Color kMenuQuiet{0.12f, 0.16f, 0.30f, 0.95f};
inline constexpr Color kMenuTextMuted{0.60f, 0.65f, 0.78f, 1};
inline constexpr Color kMenuAmber{1.00f, 0.69f, 0.13f, 1}; // gold
inline constexpr Color kMenuCash{0.49f, 1.00f, 0.29f, 1};
inline constexpr Color kMenuDim{0, 0, 0, 0.6f};
/// Where bottom-anchored buttons start: the ad banner takes the lowest 150 units of the screen.
inline constexpr float kAboveBanner = 190;
/// The main menu's small buttons, two to a row under START RACE, the third row just above the banner.
inline constexpr Vec2 kSmallButton{310, 100};
inline constexpr Vec2 kFirstSmallButton{70, -60};

/// The display stand with its camera and light; the garage's models stand on it.
void addShowroom(MenuBuild& build);
void addMainMenuPanel(MenuBuild& build);
void addGaragePanel(MenuBuild& build);
void addRegionAndLevelScreens(MenuBuild& build);
void addNotices(MenuBuild& build);
void addTopBar(MenuBuild& build);
void addPrivacy(MenuBuild& build);
void addStore(MenuBuild& build);
/// Lays the main menu's small buttons out in rows that close up behind a hidden one; call it once
/// every one of them is built.
void addMenuButtonGrid(MenuBuild& build);

/// Makes the button sell an unlock through the purchase service (the product's price in
/// `priceText` when given); once bought the grant runs and `offer` is hidden, and with a
/// `boughtTag` ("removeAds", "unlockAllWeapons", "unlockAllLevels", "unlockEverything") it also goes
/// as soon as a purchase or restore that includes it completes, and stays hidden whenever it is shown again.
void sellUnlock(Button& button, std::string_view productId, Node& offer, const char* boughtTag,
                Text* priceText = nullptr);

/// A modal notice: a dimmed backdrop named `name` (hidden at first) with a panel "Panel" holding a
/// title, a message and room for buttons along its bottom edge.
struct Notice {
    Node& node;
    Node& panel;
};
Notice addNotice(Node& notices, const std::string& name, const std::string& title, const std::string& message,
                 Color accent);

} // namespace hr
