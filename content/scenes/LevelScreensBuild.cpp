/*
 * Builds the region picker, a level picker for each region in the catalogue and the notices they
 * share, and links them by pointers. addRegionAndLevelScreens drives it: the notices come first
 * because the cards store pointers to them, then each region's level screen is built before the
 * region card that leads to it. The screens start inactive and are recorded in the shared
 * MenuNavigation, through which they can be reached later.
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
#include "game/menus/LevelLockedPanel.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/LevelUI.h"
#include "game/menus/RegionLockedPanel.h"
#include "game/menus/RegionSelection.h"
#include "game/menus/RegionUI.h"

#include <fmt/format.h>

namespace hr {
namespace {

// Names and accents pair up by index, and the % 3 below relies on both arrays having three
// entries.
const char* const kRegionNames[] = {"NIGHT HARBOUR", "VIOLET DUSK", "DAWN FOG"};
const Color kRegionAccents[] = {neon::kCyan, neon::kMagenta, neon::kIceBlue};
constexpr int kStarsPerLevel = 3;

// Regions count from 1: region 1 reads index 0, and region 4 wraps round to index 0 again. Needs
// region >= 1, since % keeps the sign and 0 would give index -1.
const char* regionName(int region) { return kRegionNames[(region - 1) % 3]; }
Color regionAccent(int region) { return kRegionAccents[(region - 1) % 3]; }

// A dark cover with a lock mark over a region or level that is not open yet; the mark sits
// `markHeight` above the card's bottom edge, clear of the card's number and name.
Image& addLockCover(Node& card, Vec2 size, float markHeight) {
    // Callers add the cover after the card's labels, so that it lies over them.
    Image& cover = addImage(card, "LockedImage", {{0.5f, 0.5f}, size}, {0.01f, 0.01f, 0.04f, 0.78f});
    cover.sprite = "Rounded";
    cover.raycastTarget = false; // the card under it still takes the press and shows the notice
    Image& badge = addImage(cover.node(), "Lock", {{0.5f, 0}, {200, 60}, {0, markHeight}, {0.5f, 0}}, kMenuAmber);
    badge.sprite = "Pill";
    badge.raycastTarget = false;
    addLabel(badge.node(), "Text", {{0.5f, 0.5f}, {200, 60}}, "LOCKED", 32, TextAlignment::MiddleCenter,
             {0.05f, 0.05f, 0.1f, 1});
    return cover;
}

// Notices and the recommended-ship warning the screens share.
struct SelectionNotices {
    // Goes to the region cards; the members after it go to the level cards.
    Node* regionLocked;
    Node* levelLocked;
    Node* upgradeVehicle;
    Button* proceedAnyway;
    Button* garage;
};

SelectionNotices addSelectionNotices(MenuBuild& build) {
    Notice region = addNotice(*build.notices, "RegionLockedPanel", "REGION LOCKED",
                              "Win every level of the region before it\nto open this one.", kMenuAmber);
    auto& regionLocked = region.node.addComponent<RegionLockedPanel>();
    regionLocked.okButton = &addButton(region.panel, "OkButton", {{0.5f, 0}, {300, 100}, {0, 40}, {0.5f, 0}}, "OK",
                                       kMenuSecondary);
    regionLocked.okButton->backAction = true;
    Notice level = addNotice(*build.notices, "LevelLockedPanel", "LEVEL LOCKED",
                             "Win the level before it to open this one.", kMenuAmber);
    auto& levelLocked = level.node.addComponent<LevelLockedPanel>();
    levelLocked.okButton = &addButton(level.panel, "OkButton", {{0.5f, 0}, {300, 100}, {0, 40}, {0.5f, 0}}, "OK",
                                      kMenuSecondary);
    levelLocked.okButton->backAction = true;
    Notice upgrade = addNotice(*build.notices, "UpgradeVehiclePanel", "A FASTER SHIP HELPS",
                               "This level is raced best with a better ship.\nChoose one in the garage, or race anyway.",
                               neon::kAmber);
    // The two 420-wide buttons are centred at -230 and 230, which leaves 40 units between them.
    Button& proceed = addButton(upgrade.panel, "ProceedAnywaysBtn", {{0.5f, 0}, {420, 100}, {-230, 40}, {0.5f, 0}},
                                "RACE ANYWAY", kMenuSecondary);
    Button& garage = addButton(upgrade.panel, "VehicleSelectionBtn", {{0.5f, 0}, {420, 100}, {230, 40}, {0.5f, 0}},
                               "GARAGE", kMenuPrimary);
    Node& warning = upgrade.node;
    // This handler only closes the notice. The same button is also handed to each level card's
    // LevelUI, so a press can have listeners beyond this one.
    proceed.onClick->add([warning = Ref<Node>(warning)] {
        if (warning) warning->setActive(false);
    });
    // The handler copies the shared pointer because `build` is gone by the time the button is
    // pressed. The garage is looked up at the press; without one, the press just closes the
    // notice.
    std::shared_ptr<MenuNavigation> navigation = build.navigation;
    garage.onClick->add([warning = Ref<Node>(warning), navigation] {
        if (warning) warning->setActive(false);
        if (navigation->garage) navigation->open(*navigation->garage);
    });
    // Notice holds references, so these are the addresses of the scene's nodes and stay valid
    // after the local Notice objects go.
    return {&region.node, &level.node, &warning, &proceed, &garage};
}

void addLevelButton(Node& container, int level, LevelSelection& screen, const SelectionNotices& notices, Color accent) {
    constexpr Vec2 kSize{300, 300};
    // Centres the row on level 3: level 1 is at -660, level 5 at 660, with 30 units between cards.
    // A sixth card, at 990, would fall outside the 1700-wide container.
    const float x = (static_cast<float>(level) - 3) * 330;
    Button& button = addButton(container, fmt::format("Level-{}", level), {{0.5f, 0.5f}, kSize, {x, 0}}, "", kMenuQuiet);
    Node& node = button.node();
    auto& ui = node.addComponent<LevelUI>();
    Image& selected = addImage(node, "SelectedImage", {{0.5f, 1}, {240, 8}, {0, -18}, {0.5f, 1}}, accent);
    selected.raycastTarget = false;
    ui.selectedImage = &selected;
    ui.levelNoText = &addLabel(node, "LevelNoText", {{0.5f, 0.5f}, {260, 150}, {0, 30}}, std::to_string(level), 130,
                               TextAlignment::MiddleCenter, neon::kTextPrimary);
    Text& completed = addLabel(node, "LevelCompletedText", {{0.5f, 0}, {260, 50}, {0, 80}, {0.5f, 0}}, "COMPLETED", 28,
                               TextAlignment::MiddleCenter, neon::kLime);
    completed.node().setActive(false);
    ui.levelCompletedText = &completed;
    for (int star = 0; star < kStarsPerLevel; ++star) {
        // Stars stand at -56, 0 and 56. The -1 centres a row of three, so it must change along
        // with kStarsPerLevel.
        Image& mark = addImage(node, fmt::format("Star{}", star + 1), {{0.5f, 0}, {44, 44}, {(star - 1) * 56.0f, 28}, {0.5f, 0}},
                               kMenuAmber);
        mark.sprite = "Circle";
        mark.raycastTarget = false;
        mark.node().setActive(false);
        ui.stars.emplace_back(&mark.node());
    }
    // At height 28 the 60-high mark spans 28 to 88, over the stars and the lower part of the
    // COMPLETED line but below the level number.
    ui.lockedImage = &addLockCover(node, kSize, 28);
    ui.levelSelection = &screen;
    ui.LockedPanel = notices.levelLocked;
    ui.UpgradeVehiclePanel = notices.upgradeVehicle;
    ui.ProceedAnywaysBtn = notices.proceedAnyway;
    ui.VehicleSelectionBtn = notices.garage;
}

// Builds one region's level picker and returns its component for the region card to point at.
// `region` counts from 1 and must not exceed the catalogue's size.
LevelSelection& addLevelScreen(MenuBuild& build, int region, const SelectionNotices& notices) {
    Node& node = addStretchedBox(*build.screens, fmt::format("LevelSelection-R{}", region));
    auto& screen = node.addComponent<LevelSelection>();
    screen.gameSettings = build.catalogue;
    addLabel(node, "Title", {{0.5f, 1}, {1400, 110}, {0, -160}, {0.5f, 1}},
             fmt::format("REGION {}  ·  {}", region, regionName(region)), 72, TextAlignment::MiddleCenter,
             regionAccent(region));
    addLabel(node, "Hint", {{0.5f, 1}, {1400, 60}, {0, -270}, {0.5f, 1}}, "Win a level to open the next one", 34,
             TextAlignment::MiddleCenter, kMenuTextMuted);
    Node& container = addBox(node, "LevelButtonsContainer", {{0.5f, 0.5f}, {1700, 320}, {0, 0}});
    screen.levelButtonsContainer = &container;
    // The catalogue counts from 0, so region 1 reads entry 0. The index is not checked here; the
    // caller's loop up to size() keeps it in range.
    const int levels = build.catalogue.regionAndLevels[static_cast<std::size_t>(region - 1)].level;
    for (int level = 1; level <= levels; ++level) addLevelButton(container, level, screen, notices, regionAccent(region));
    screen.unlockAllCarsButton = &addButton(node, "UnlockAllCarsButton", {{0.5f, 0}, {460, 100}, {0, kAboveBanner}, {0.5f, 0}},
                                            "UNLOCK ALL SHIPS", kMenuQuiet);
    // The button is its own offer, so buying the unlock hides the button itself. The ships' tag is
    // spelled "unlockAllWeapons", one of those sellUnlock accepts.
    sellUnlock(*screen.unlockAllCarsButton, ProductIds::UnlockAllShips, screen.unlockAllCarsButton->node(), "unlockAllWeapons");
    node.setActive(false);
    return screen;
}

void addRegionButton(Node& container, int region, int regions, LevelSelection& levels, RegionSelection& screen,
                     Node& lockedNotice) {
    constexpr Vec2 kSize{500, 480};
    // Centres the row for whatever number of regions there is: three stand at -560, 0 and 560, two
    // at -280 and 280. Four would reach 1090 from the centre, past the container's 900.
    const float x = (static_cast<float>(region) - (static_cast<float>(regions) + 1) / 2) * 560;
    Button& button = addButton(container, fmt::format("Region-{}", region), {{0.5f, 0.5f}, kSize, {x, 0}}, "", kMenuQuiet);
    Node& node = button.node();
    auto& ui = node.addComponent<RegionUI>();
    Image& selected = addImage(node, "SelectedImage", {{0.5f, 1}, {420, 10}, {0, -24}, {0.5f, 1}}, regionAccent(region));
    selected.raycastTarget = false;
    ui.selectedImage = &selected;
    ui.regionNoText = &addLabel(node, "RegionNoText", {{0.5f, 1}, {460, 90}, {0, -70}, {0.5f, 1}},
                                fmt::format("REGION {}", region), 64, TextAlignment::MiddleCenter, regionAccent(region));
    addLabel(node, "RegionName", {{0.5f, 0.5f}, {460, 70}, {0, 0}}, regionName(region), 44);
    ui.obtainedAndTotalStars = &addLabel(node, "ObtainedAndTotalStars", {{0.5f, 0}, {460, 60}, {0, 60}, {0.5f, 0}},
                                         "5 LEVELS", 34, TextAlignment::MiddleCenter, kMenuTextMuted);
    // At 130 the mark spans 130 to 190, between the bottom line, which ends at 120, and the name
    // centred at 240.
    ui.lockedImage = &addLockCover(node, kSize, 130);
    ui.levelSelectionObj = &levels;
    ui.LockedPanel = &lockedNotice;
    ui.RegionSelectionPanel = &screen;
}

} // namespace

// Needs the screens, notices and navigation of `build` to be set already. An empty catalogue still
// gives a region screen, just without cards.
void addRegionAndLevelScreens(MenuBuild& build) {
    const SelectionNotices notices = addSelectionNotices(build);
    Node& node = addStretchedBox(*build.screens, "RegionSelectionPanel");
    auto& screen = node.addComponent<RegionSelection>();
    addLabel(node, "Title", {{0.5f, 1}, {1400, 110}, {0, -160}, {0.5f, 1}}, "CHOOSE A REGION", 72,
             TextAlignment::MiddleCenter, neon::kTextPrimary);
    Node& container = addBox(node, "RegionButtons", {{0.5f, 0.5f}, {1800, 500}, {0, 20}});
    const int regions = static_cast<int>(build.catalogue.regionAndLevels.size());
    for (int region = 1; region <= regions; ++region) {
        LevelSelection& levels = addLevelScreen(build, region, notices);
        // Added in region order, so region r's screen comes at index r - 1 if the list starts
        // empty.
        build.navigation->levelScreens.emplace_back(&levels.node());
        addRegionButton(container, region, regions, levels, screen, *notices.regionLocked);
    }
    screen.unlockAllRegionsButton = &addButton(node, "UnlockAllRegionsButton", {{0.5f, 0}, {460, 100}, {0, kAboveBanner}, {0.5f, 0}},
                                               "UNLOCK ALL LEVELS", kMenuQuiet);
    sellUnlock(*screen.unlockAllRegionsButton, ProductIds::UnlockAllLevels, screen.unlockAllRegionsButton->node(), "unlockAllLevels");
    build.navigation->regions = &node;
    node.setActive(false);
}

} // namespace hr
