/*
 * Builds the pop-up notices of the menu scene under one shared notices node and hands them to
 * whoever opens them. Each notice starts as a hidden backdrop with a panel from addNotice, then
 * gets its component and buttons. addNotices leaves the money and video notices in the build
 * record and the exit question in the navigation, while addPrivacy ties the consent question to a
 * button on the main menu. The notices node, navigation and garage must be set before addNotices
 * runs, and the main menu before addPrivacy.
 */
#include "content/art/NeonPalette.h"
#include "content/scenes/ConsentQuestionBuild.h"
#include "content/scenes/MainMenuParts.h"
#include "content/scenes/MenuNavigation.h"
#include "content/scenes/MenuSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/ExitPanel.h"
#include "game/menus/MainMenu.h"
#include "game/menus/NotEnoughMoney.h"
#include "game/menus/TopCanvas.h"
#include "game/menus/UserConsentManager.h"
#include "game/menus/VehicleSelection.h"
#include "game/screens/RewardedVideoAdNotAvailablePanel.h"

namespace hr {
namespace {

// Offsets run from the panel's bottom centre. With 380 wide buttons at -210 and 210, the pair
// covers -400 to -20 and 20 to 400, which leaves a gap of 40 and 100 free at each side of the 1000
// wide panel.
constexpr UiPlace kLeftButton{{0.5f, 0}, {380, 100}, {-210, 40}, {0.5f, 0}};
constexpr UiPlace kRightButton{{0.5f, 0}, {380, 100}, {210, 40}, {0.5f, 0}};
constexpr UiPlace kMiddleButton{{0.5f, 0}, {320, 100}, {0, 40}, {0.5f, 0}};

// The handler keeps a Ref and tests it, so a click after the notice is gone does nothing.
void hideOnClick(Button& button, Node& notice) {
    button.onClick->add([notice = Ref<Node>(notice)] {
        if (notice) notice->setActive(false);
    });
}

Node& addNotEnoughMoney(MenuBuild& build) {
    Notice notice = addNotice(*build.notices, "NotEnoughMoney", "NOT ENOUGH MONEY",
                              "Win races, watch a video for free gold,\nor get more in the store.", kMenuAmber);
    auto& component = notice.node.addComponent<NotEnoughMoney>();
    component.crossButton = &addButton(notice.panel, "CrossButton", {{1, 1}, {80, 80}, {-20, -20}, {1, 1}}, "X", kMenuQuiet);
    component.crossButton->backAction = true;
    component.getMoreCoinsButton = &addButton(notice.panel, "GetMoreCoinsButton", kLeftButton, "FREE GOLD", kMenuSecondary);
    component.storeButton = &addButton(notice.panel, "StoreButton", kRightButton, "STORE", kMenuPrimary);
    // All three buttons close the notice; the cross does nothing more, and the other two get a
    // second handler below.
    for (Button* button : {component.crossButton.get(), component.getMoreCoinsButton.get(), component.storeButton.get()}) {
        hideOnClick(*button, notice.node);
    }
    // The garage is captured while the notice is built. If it is null then or gone later, FREE
    // GOLD merely closes the notice.
    component.getMoreCoinsButton->onClick->add([garage = Ref<VehicleSelection>(build.garage)] {
        if (garage) garage->OnClickGetFreeCoinsButton();
    });
    // The top bar is looked up at click time, so it may be set after this notice is built. Its
    // handler must run before openStore, which shows the tab chosen there; without a top bar the
    // store still opens.
    component.storeButton->onClick->add([navigation = build.navigation] {
        if (navigation->topBar) navigation->topBar->OnClickStoreBtn();
        navigation->openStore();
    });
    return notice.node;
}

Node& addVideoNotAvailable(MenuBuild& build) {
    Notice notice = addNotice(*build.notices, "RewardedVideoNotAvailablePanel", "NO VIDEO RIGHT NOW",
                              "There is no video to watch at the moment.\nPlease try again in a little while.",
                              neon::kIceBlue);
    auto& component = notice.node.addComponent<RewardedVideoAdNotAvailablePanel>();
    // OK gets no click handler here, because the component it is handed to does the closing.
    component.getOkButton = &addButton(notice.panel, "OkButton", kMiddleButton, "OK", kMenuSecondary);
    component.getOkButton->backAction = true;
    return notice.node;
}

Node& addExitPanel(MenuBuild& build) {
    Notice notice = addNotice(*build.notices, "ExitPanel", "LEAVE HOVERRACE?", "Your progress is saved.", neon::kHotRed);
    auto& exit = notice.node.addComponent<ExitPanel>();
    exit.yesButton = &addButton(notice.panel, "YesButton", kLeftButton, "QUIT", kMenuQuiet);
    exit.noButton = &addButton(notice.panel, "NoButton", kRightButton, "KEEP RACING", kMenuPrimary);
    // Keeping on racing is both the first focus and the Back action, so a hasty confirm or Back
    // does not quit.
    exit.noButton->firstFocus = exit.noButton->backAction = true;
    return notice.node;
}

} // namespace

// Returns the backdrop as the notice's node and the panel for its buttons, so hiding the node
// hides both. Measured from the panel's top, the title takes 36 to 126, the message 135 to 285,
// and buttons placed 40 above the foot 340 to 440. A longer message or taller button has to fit
// those gaps.
Notice addNotice(Node& notices, const std::string& name, const std::string& title, const std::string& message,
                 Color accent) {
    Node& backdrop = addStretchedImage(notices, name, kMenuDim).node();
    Node& panel = addPanel(backdrop, "Panel", {{0.5f, 0.5f}, {1000, 480}}, accent, kModalBackColor);
    addLabel(panel, "Title", {{0.5f, 1}, {920, 90}, {0, -36}, {0.5f, 1}}, title, 60, TextAlignment::MiddleCenter, accent);
    addLabel(panel, "Message", {{0.5f, 0.5f}, {920, 150}, {0, 30}}, message, 36);
    backdrop.setActive(false);
    return {backdrop, panel};
}

void addNotices(MenuBuild& build) {
    build.notEnoughMoney = &addNotEnoughMoney(build);
    build.notAvailable = &addVideoNotAvailable(build);
    build.navigation->exitPanel = &addExitPanel(build);
}

// The privacy button of the main menu, beside remove ads, reopens the consent question; a new answer is stored and
// handed to the ad plugin again. Its consent manager shows the button in every scene after the first.
void addPrivacy(MenuBuild& build) {
    Node& privacy = addBox(*build.mainMenu->mainMenuPanel, "Privacy", {{0, 0.5f}, kSmallButton}); // placed by the grid
    // The manager sits on the box, not on the button, so hiding the button leaves the manager's
    // own node active.
    auto& consent = privacy.addComponent<UserConsentManager>();
    Button& button = addButton(privacy, "PrivacyButton", {{0.5f, 0.5f}, kSmallButton}, "PRIVACY", kMenuQuiet);
    // Stretching the button makes it follow whatever size the grid gives its box.
    button.node().getComponent<RectTransform>()->fillParent();
    button.node().setActive(false);
    consent.PrivacyButton = &button.node();
    Node& question = addConsentQuestion(*build.notices, consent, build.settings.consentLinks);
    button.onClick->add([question = Ref<Node>(question)] {
        if (question) question->setActive(true);
    });
    Notice saved = addNotice(*build.notices, "ConsentSaved", "ANSWER SAVED",
                             "Ads will not be personalised from now on.", neon::kCyan);
    Button& ok = addButton(saved.panel, "OkButton", kMiddleButton, "OK", kMenuSecondary);
    ok.backAction = true;
    hideOnClick(ok, saved.node);
    // Nothing here shows this notice: the manager receives it through Loading, and OK hides it
    // again.
    consent.Loading = &saved.node;
}

} // namespace hr
