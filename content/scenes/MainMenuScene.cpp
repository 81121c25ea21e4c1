#include "content/scenes/MainMenuScene.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/MainMenuParts.h"
#include "content/scenes/MenuNavigation.h"
#include "content/scenes/MenuSettings.h"
#include "content/scenes/RegionLook.h"
#include "content/scenes/SettingsPanelBuild.h"
#include "content/scenes/ShowroomSwitch.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/data/VirtualCurrency.h"
#include "game/menus/MainMenu.h"
#include "game/menus/VehicleSelection.h"
#include "game/options/SettingsPanel.h"
#include "game/track/RotateObject.h"

namespace hr {
namespace {

// The models stand 25 times their racing size, so the stand and its camera are on that scale.
constexpr float kStandRadius = 95;
constexpr float kHoverAboveStand = 22;
const ShowroomSwitch::View kGarageView{{0, 92, -410}, {0, 18, 0}};
// Further back and to the side: the stand then fits between the main menu's buttons and its offer.
const ShowroomSwitch::View kMainMenuView{{-20, 150, -590}, {-20, 45, 0}};

void addMenuSky(Scene& scene) {
    auto& environment = scene.createRoot("Environment").addComponent<Environment>();
    environment.skyTopColor = {0.01f, 0.01f, 0.05f, 1};
    environment.skyHorizonColor = {0.10f, 0.04f, 0.20f, 1};
    environment.ambientColor = {0.22f, 0.22f, 0.30f, 1};
    environment.fogColor = {0.06f, 0.03f, 0.12f, 1};
    environment.fogDensity = 0.0006f;
    Node& key = scene.createRoot("KeyLight");
    key.setRotation(fromEuler(55, 20, 0));
    key.addComponent<Light>().intensity = 1.1f;
    Node& rim = scene.createRoot("RimLight"); // from behind, so the hull's edges catch the light
    rim.setRotation(fromEuler(25, 200, 0));
    auto& rimLight = rim.addComponent<Light>();
    rimLight.color = neon::kIceBlue;
    rimLight.intensity = 0.6f;
}

// The stand's pieces that the showroom switch hides: the stand and its glowing rim.
std::vector<Ref<Node>> addStand(Node& showroom) {
    // Adds three pieces but returns only two: the floor is left out so that it stays when the
    // stand is hidden. Taking each mesh as centred on its node, the 12 high stand at -6 has its
    // top at 0, and the floor's top at -12 meets its foot.
    Material stand;
    stand.color = {0.08f, 0.08f, 0.13f, 1};
    Node& disc = showroom.addChild("Stand");
    disc.setLocalPosition({0, -6, 0});
    disc.addComponent<MeshRenderer>(std::make_shared<const Mesh>(cylinderMesh(kStandRadius, kStandRadius + 6, 12, 72)),
                                    stand);
    Material glow;
    glow.color = neon::kCyan;
    glow.emissionColor = neon::kCyan;
    glow.emissionIntensity = 2.5f;
    glow.unlit = true;
    // Only the ring's outer edge shows: the stand's top covers the rest of its cap.
    Node& rim = showroom.addChild("StandRim");
    // Slightly below the stand's top, so the two flat faces do not share a height and flicker. The
    // ring's radius of 103 against 95 at the stand's top leaves the glowing edge visible.
    rim.setLocalPosition({0, -0.8f, 0});
    rim.addComponent<MeshRenderer>(std::make_shared<const Mesh>(cylinderMesh(kStandRadius + 8, kStandRadius + 8, 1.5f, 72)),
                                   glow);
    Material floor;
    floor.color = {0.03f, 0.03f, 0.07f, 1};
    Node& ground = showroom.addChild("Floor");
    ground.setLocalPosition({0, -12.5f, 0});
    ground.addComponent<MeshRenderer>(std::make_shared<const Mesh>(cylinderMesh(1400, 1400, 1, 48)), floor);
    return {&disc, &rim};
}

Node& addShowroomCamera(Node& showroom) {
    Node& node = showroom.addChild("ShowroomCamera");
    node.setPosition(kGarageView.position);
    node.setRotation(lookRotation(kGarageView.target - kGarageView.position));
    auto& camera = node.addComponent<Camera>();
    camera.fieldOfView = 38;
    // On a narrower window the screens keep their whole layout, so the stand must keep its place beside it.
    camera.keepsWidthBelowAspect = 16.0f / 9.0f;
    camera.nearClip = 5;
    camera.farClip = 3000;
    return node;
}

} // namespace

void addShowroom(MenuBuild& build) {
    Node& showroom = build.scene.createRoot("Showroom");
    Node& camera = addShowroomCamera(showroom);
    auto& showroomSwitch = showroom.addComponent<ShowroomSwitch>();
    showroomSwitch.camera = &camera;
    showroomSwitch.centreView = kGarageView;
    showroomSwitch.sideView = kMainMenuView;
    showroomSwitch.pieces = addStand(showroom);
    // The stand's point keeps out of the container, whose children are the models in ship order.
    Node& display = showroom.addChild("DisplayTransform");
    display.setLocalPosition({0, kHoverAboveStand, 0});
    display.setLocalRotation(fromHeading(35)); // the first look is at the ship's nose and flank
    Node& container = showroom.addChild("VehiclesContainer");
    container.addComponent<RotateObject>();
    showroomSwitch.pieces.emplace_back(&container);
    build.showroom = &showroomSwitch;
    build.garage->vehicleContainer = &container;
    build.garage->displayTransform = &display;
}

namespace {

// The settings screen over every menu, opened from beside the privacy button.
void addSettings(MenuBuild& build) {
    SettingsPanel& settings = addSettingsPanel(*build.notices);
    // The node name is what addMenuButtonGrid searches for, and the grid gives the button its
    // final place.
    Button& open = addButton(*build.mainMenu->mainMenuPanel, "SettingsButton", {{0, 0.5f}, kSmallButton}, "SETTINGS",
                             kMenuQuiet);
    open.onClick->add(settings, [&settings] { settings.node().setActive(true); });
}

void buildMainMenuScene(Scene& scene, const MenuSettings& settings) {
    MenuBuild build{scene, sceneCatalogue(), settings, std::make_shared<MenuNavigation>()};
    addMenuSky(scene);
    build.wallet = &scene.createRoot("Wallet").addComponent<VirtualCurrency>();
    build.screens = &addCanvas(scene.createRoot("Menus"), "MainMenu");
    build.notices = &addCanvas(scene.createRoot("MenuNotices"), "Canvas", 20);
    build.garage = &build.screens->addComponent<VehicleSelection>();
    build.mainMenu = &build.screens->addComponent<MainMenu>();
    addShowroom(build);
    addNotices(build);
    addMainMenuPanel(build);
    addGaragePanel(build);
    addRegionAndLevelScreens(build);
    addStore(build);
    addTopBar(build);
    addPrivacy(build);
    addSettings(build);
    addMenuButtonGrid(build);
    build.showroom->showingOver = {build.mainMenu->mainMenuPanel, build.garage->vehicleSelectionPanel};
    build.showroom->mainMenu = build.mainMenu->mainMenuPanel;
}

} // namespace

void addMainMenuScene(SceneManager& scenes, std::shared_ptr<const MenuSettings> settings) {
    // The callback holds a share of the settings, so they stay alive for as long as the build list
    // keeps it. Each run creates a fresh MenuNavigation.
    scenes.addToBuildList("MainMenu", [settings](Scene& scene) { buildMainMenuScene(scene, *settings); });
}

} // namespace hr
