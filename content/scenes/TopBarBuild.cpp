/*
 * Builds the bar across the top of the menus: a back button, the two balances with their "+"
 * buttons, and the store button. The amount texts go to the wallet's lists, while clicks go to the
 * shared menu navigation, with the TopCanvas component told first when the store is wanted. Wallet
 * and navigation must therefore exist in the build data before this runs.
 */
#include "content/art/NeonPalette.h"
#include "content/scenes/MainMenuParts.h"
#include "content/scenes/MenuNavigation.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/VirtualCurrency.h"
#include "game/menus/TopCanvas.h"

namespace hr {
namespace {

constexpr float kBarHeight = 120;

// A balance: an icon, the amount and a "+" that opens the store on that currency's tab.
struct BalanceLook {
    const char* name;
    const char* buttonName;
    const char* icon;
    Color color;
    // Distance of the right edge from the bar's right end, hence negative. Cash covers -950 to
    // -620, gold -600 to -270, and the store button begins at -258.
    float x;
};

Button& addBalance(Node& bar, const BalanceLook& look, Ref<Text>& amount) {
    const char* name = look.name;
    const float x = look.x;
    const Color color = look.color;
    Image& back = addImage(bar, name, {{1, 0.5f}, {330, 76}, {x, 0}, {1, 0.5f}}, kPanelBackColor);
    back.sprite = "Pill";
    Image& badge = addImage(back.node(), "Icon", {{0, 0.5f}, {56, 56}, {10, 0}, {0, 0.5f}}, color);
    badge.sprite = "Circle";
    badge.raycastTarget = false;
    addLabel(badge.node(), "Text", {{0.5f, 0.5f}, {56, 56}}, look.icon, 34, TextAlignment::MiddleCenter, {0.05f, 0.05f, 0.1f, 1});
    // Starts at 80, clear of the badge that ends at 66, and stops at 260, exactly where the "+"
    // begins, so a wider text box would run under the button.
    amount = &addLabel(back.node(), "Amount", {{0, 0.5f}, {180, 76}, {80, 0}, {0, 0.5f}}, "0", 40, TextAlignment::MiddleLeft,
                       color);
    Button& plus = addButton(back.node(), look.buttonName,
                             {{1, 0.5f}, {64, 64}, {-6, 0}, {1, 0.5f}}, "+", kMenuPrimary);
    plus.node().getComponent<Image>()->sprite = "Circle";
    return plus;
}

// Moves the side anchors only, leaving height and vertical place alone. The node's own width is
// then added to its parent's, so it should be 0 for an exact fit, as it is for the bar and its
// edge.
void stretchAcross(Node& node) {
    auto* rect = node.getComponent<RectTransform>();
    rect->anchorMin.x = 0;
    rect->anchorMax.x = 1;
}

} // namespace

void addTopBar(MenuBuild& build) {
    Node& canvas = addCanvas(build.scene.createRoot("TopCanvas"), "Canvas", 10);
    // Across the whole window, whatever its shape, its buttons held to the window's edges.
    Node& bar = addImage(canvas, "TopBar", {{0.5f, 1}, {0, kBarHeight}, {0, 0}, {0.5f, 1}}, {0.02f, 0.03f, 0.08f, 0.8f}).node();
    stretchAcross(bar);
    auto& top = bar.addComponent<TopCanvas>();
    Image& edge = addImage(bar, "Edge", {{0.5f, 0}, {0, 2}, {0, 0}, {0.5f, 0}}, neon::withAlpha(neon::kCyan, 0.6f));
    stretchAcross(edge.node());
    edge.raycastTarget = false;

    Ref<Text> cash, gold;
    Button& cashButton = addBalance(bar, {"Cash", "CashButton", "$", kMenuCash, -620}, cash);
    Button& goldButton = addBalance(bar, {"Gold", "GoldButton", "G", kMenuAmber, -270}, gold);
    build.wallet->CashCurrencyText.push_back(cash);
    build.wallet->GoldCurrencyText.push_back(gold);
    Button& back = addButton(bar, "BackButton", {{0, 0.5f}, {200, 84}, {48, 0}, {0, 0.5f}}, "BACK", kMenuQuiet);
    back.backAction = true;
    Button& store = addButton(bar, "StoreButton", {{1, 0.5f}, {210, 84}, {-48, 0}, {1, 0.5f}}, "STORE", kMenuSecondary);

    // The handlers copy this shared pointer, which keeps the navigation alive as long as they are.
    std::shared_ptr<MenuNavigation> navigation = build.navigation;
    Ref<TopCanvas> topRef = &top;
    back.onClick->add([navigation] { navigation->back(); });
    store.onClick->add([navigation, topRef] {
        if (topRef) topRef->OnClickStoreBtn();
        navigation->openStore();
    });
    // The three store clicks make the same openStore call, so what sets them apart is the
    // TopCanvas call before it; keep that order.
    cashButton.onClick->add([navigation, topRef] {
        if (topRef) topRef->OnClickCashBtn();
        navigation->openStore();
    });
    goldButton.onClick->add([navigation, topRef] {
        if (topRef) topRef->OnClickGoldBtn();
        navigation->openStore();
    });
    navigation->topBar = &top;
}

} // namespace hr
