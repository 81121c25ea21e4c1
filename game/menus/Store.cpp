/*
 * Opens the store on the tab that GameConstants::StoreClickId selects. Each activation hides the
 * three pages and then invokes the chosen tab's click, which leaves showing the page to the
 * handlers bound to it. The tab looks are set last, once that click has been handled.
 */
#include "game/menus/Store.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/analytics/AnalyticsWrapper.h"
#include "game/data/GameConstants.h"

namespace hr {
namespace {

void hidePage(const Ref<Node>& page) {
    if (page) page->setActive(false);
}

bool isShown(const Ref<Node>& page) { return page && page->activeSelf(); }

} // namespace

void Store::onCreated() { instance = this; }

void Store::onActivated() {
    hidePage(CashPanel);
    hidePage(GoldPanel);
    hidePage(SpecialOfferPanel);
    // Comes before the click is invoked below, so the restyling handler already takes part in the
    // first opening.
    registerTabHandlers();
    AnalyticsWrapper::LogDesignEvent("UI:Shop:Opened");
    // 3 opens special offers and 2 opens gold; every other value, 0 included, falls back to cash.
    const Ref<Button>& tab = GameConstants::StoreClickId == 3 ? SpecialOfferBtn
                             : GameConstants::StoreClickId == 2 ? GoldBtn
                                                                 : CashBtn;
    if (tab) tab->onClick->invoke(); // as if pressed: the scene's handlers show its page
    showTabLooks();
}

// Once is enough: the handlers only restyle the tabs, so running them twice would change nothing.
void Store::registerTabHandlers() {
    if (_tabHandlersRegistered) return;
    _tabHandlersRegistered = true;
    for (const Ref<Button>* tab : {&CashBtn, &GoldBtn, &SpecialOfferBtn}) {
        // The captured pointer is the address of a member, so it stays valid after the temporary
        // list is gone.
        if (*tab) (*tab)->onClick->add(*this, [this, tab] { setTabLooks(*tab); });
    }
}

void Store::showTabLooks() {
    // Cash is tested first, then gold; special offers is the fallback and needs only an assigned
    // panel.
    if (isShown(CashPanel)) setTabLooks(CashBtn);
    else if (isShown(GoldPanel)) setTabLooks(GoldBtn);
    else if (SpecialOfferPanel) setTabLooks(SpecialOfferBtn);
}

void Store::setTabLooks(const Ref<Button>& chosen) {
    for (const Ref<Button>* tab : {&CashBtn, &GoldBtn, &SpecialOfferBtn}) {
        Image* image = *tab ? (*tab)->node().getComponent<Image>() : nullptr;
        if (image) (tab->get() == chosen.get() ? Pressed : Disabled).ApplyTo(*image);
    }
}

} // namespace hr
