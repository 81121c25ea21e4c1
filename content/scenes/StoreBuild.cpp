/*
 * Builds the store screen: three tabs over three pages of cards, for cash packs, gold packs and
 * one-time unlocks. The pack pages are filled from the purchase service's product list at build
 * time, behind a card that pays for watching a video; the unlock page comes from a fixed table.
 * Real-money buttons carry a PurchaseButton with the product id and a callback that grants the
 * goods once the purchase completes. The pages, tabs and scroll areas are then handed to the Store
 * component and the screen to the menu navigation, so both must be reachable through the build
 * data beforehand.
 */
#include "content/art/NeonPalette.h"
#include "content/scenes/MainMenuParts.h"
#include "content/scenes/MenuNavigation.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "game/data/GameServices.h"
#include "game/data/IsConsumableIAPurchaised.h"
#include "game/data/PurchaseButton.h"
#include "game/data/PurchaseGrants.h"
#include "game/menus/MenuButtonGrid.h"
#include "game/menus/Store.h"
#include "game/menus/Store_CashCard.h"
#include "game/menus/Store_GoldCard.h"
#include "services/purchases/PurchaseService.h"

#include <fmt/format.h>

#include <string_view>
#include <vector>

namespace hr {
namespace {

constexpr Vec2 kCardSize{380, 470};
// Card width plus a gap of 40 units. The step is measured from centre to centre, so it has to grow
// with the card.
constexpr float kCardStep = 420;
constexpr int kFreeCash = 500; // a video's worth
constexpr int kFreeGold = 25;

// The wording and colour of one currency's cards. A pack's bonus is paid in the other currency,
// hence the mirrored pair below.
struct PackLook {
    const char* currency; // as the card names it
    const char* bonusCurrency;
    Color accent;
};
const PackLook kCashLook{"CASH", "GOLD", kMenuCash};
const PackLook kGoldLook{"GOLD", "CASH", kMenuAmber};

// A tab page: a scroll area across the screen, clear of its sides, over a row of cards that
// scrolls where it holds more cards than the screen is wide.
struct Page {
    // References into the scene, good for use while the store is being built; the click handlers
    // take Refs of their own instead.
    Node& node;
    Node& row;
    ScrollArea& scroll;
};

constexpr float kPageMargin = 60;
constexpr float kPageHeight = 520;
constexpr float kRowMargin = 40; // on each side of the outer cards, so a card shown whole has room about it

Page addPage(Node& store, const char* name, const char* scrollName) {
    Node& page = addStretchedBox(store, name);
    // The negative width counts once the anchors are pulled to the two sides below: the size is
    // then added to the parent's width. On a parent 1920 wide the viewport is 1920 - 120 = 1800.
    Node& viewport = addBox(page, scrollName, {{0.5f, 0.5f}, {-2 * kPageMargin, kPageHeight}, {0, -60}});
    auto& box = *viewport.getComponent<RectTransform>();
    box.anchorMin.x = 0;
    box.anchorMax.x = 1;
    auto& scroll = viewport.addComponent<ScrollArea>();
    scroll.horizontal = true;
    scroll.vertical = false;
    // The width stays zero until fitRow sets it from the number of cards, so a page needs that
    // call before it can show or scroll its row properly.
    Node& row = addBox(viewport, "Cards", {{0.5f, 0.5f}, {0, kPageHeight}});
    scroll.content = row.getComponent<RectTransform>();
    page.setActive(false);
    return {page, row, scroll};
}

// The row is as wide as its cards.
void fitRow(Node& row, int count) {
    // Five cards give 4 * 420 + 380 + 80 = 2140. The row is centred like the cards, so the outer
    // ones keep their 40 units of margin.
    row.getComponent<RectTransform>()->sizeDelta.x = static_cast<float>(count - 1) * kCardStep + kCardSize.x + 2 * kRowMargin;
}

Vec2 cardOffset(int index, int count) {
    // Spreads the cards evenly about the row's middle: of five, the first lies at -840, the third
    // at 0 and the last at 840; of four, they lie at -630, -210, 210 and 630. The count must be
    // the one given to fitRow, or the cards and the row's ends drift apart.
    return {(static_cast<float>(index) - (static_cast<float>(count) - 1) / 2) * kCardStep, 0};
}

// The pack card's face: the amount, its currency, the bonus and the buy button with its price.
template <class Card>
Card& addPackCard(Node& row, const std::string& name, Vec2 offset, const PackLook& look, int amount, int bonus,
                  const std::string& price, bool video) {
    Node& card = addPanel(row, name, {{0.5f, 0.5f}, kCardSize, offset}, look.accent);
    auto& component = card.addComponent<Card>();
    component.isWatchVideoCard = video;
    component.rewardAmount = amount;
    // The label is left blank here: the amount is stored on the component beside it, and the
    // component holds a list of texts to show it in.
    component.rewardAmountText.emplace_back(&addLabel(card, "RewardAmountText", {{0.5f, 1}, {340, 110}, {0, -50}, {0.5f, 1}}, "",
                                                      96, TextAlignment::MiddleCenter, look.accent));
    addLabel(card, "Currency", {{0.5f, 1}, {340, 60}, {0, -160}, {0.5f, 1}}, look.currency, 40);
    // A pack without a bonus gets no line, rather than "+0". The video card passes 0 and puts its
    // own "FREE" in this very place.
    if (bonus > 0) {
        addLabel(card, "Bonus", {{0.5f, 1}, {340, 50}, {0, -230}, {0.5f, 1}}, fmt::format("+{} {}", bonus, look.bonusCurrency),
                 32, TextAlignment::MiddleCenter, kMenuTextMuted);
    }
    component.buyButton = &addButton(card, "BuyButton", {{0.5f, 0}, {300, 100}, {0, 30}, {0.5f, 0}}, price,
                                     video ? kMenuSecondary : kMenuPrimary);
    // The button is a child of the card that owns the component, so the plain pointer and the
    // click that uses it belong to the same piece of the scene. Video and pack cards share this
    // handler; isWatchVideoCard tells them apart.
    Card* self = &component;
    component.buyButton->onClick->add(component, [self] { self->OnClickBuyBtn(); });
    return component;
}

// The card type appears in no parameter, so callers have to name it.
template <class Card>
void addVideoCard(Node& row, const char* name, Vec2 offset, const PackLook& look, int amount) {
    Card& card = addPackCard<Card>(row, name, offset, look, amount, 0, "WATCH VIDEO", true);
    // The caption would fill the button to its edges at the buttons' usual size.
    card.buyButton->node().findChild("Text")->template getComponent<Text>()->fontSize = 38;
    addLabel(card.node(), "Free", {{0.5f, 1}, {340, 50}, {0, -230}, {0.5f, 1}}, "FREE", 34, TextAlignment::MiddleCenter,
             neon::kCyan);
}

// The packs of the shop whose ids start with the prefix ("cash_pack_"), in the shop's order.
std::vector<Product> packs(std::string_view prefix) {
    std::vector<Product> found;
    const PurchaseService* shop = GameServices::instance ? GameServices::instance->purchases.get() : nullptr;
    // Without a purchase service the list is empty and the page still works: it then shows the
    // video card alone.
    if (!shop) return found;
    for (const Product& product : shop->products()) {
        if (product.id.starts_with(prefix)) found.push_back(product);
    }
    return found;
}

// The purchase behind a real-money pack card: the service asks, the card pays the pack in.
template <class Card>
void sellPack(Card& card, const Product& product, void (Card::*grant)()) {
    // The id ties the button to the shop's product; the member function, BuyCash or BuyGold, pays
    // out on completion.
    auto& purchase = card.buyButton->node().template addComponent<PurchaseButton>();
    purchase.productId = product.id;
    // A purchase may complete long after this function has returned, so the card is held through a
    // Ref and tested before the call.
    purchase.onPurchaseCompleted = [card = Ref<Card>(card), grant] {
        if (Card* live = card.get()) (live->*grant)();
    };
}

void fillCashPage(Node& row) {
    const std::vector<Product> shop = packs("cash_pack_");
    // One more than the packs, for the video card in place 0. Pack i therefore goes to place i + 1
    // and is named from 1: with four packs the row has five places, and "CashCard1" stands at
    // -420.
    const int count = static_cast<int>(shop.size()) + 1;
    fitRow(row, count);
    addVideoCard<Store_CashCard>(row, "FreeCashCard", cardOffset(0, count), kCashLook, kFreeCash);
    for (int i = 0; i < static_cast<int>(shop.size()); ++i) {
        const Product& product = shop[static_cast<std::size_t>(i)];
        auto& card = addPackCard<Store_CashCard>(row, fmt::format("CashCard{}", i + 1), cardOffset(i + 1, count), kCashLook,
                                                 product.cash, product.gold, product.price, false);
        // addPackCard merely draws the bonus; the component learns of it here. Both come from the
        // same product field, so the card promises what it holds.
        card.bonusRewardGold = product.gold;
        sellPack(card, product, &Store_CashCard::BuyCash);
    }
}

// The cash page with the currencies swapped: gold is the amount and cash the bonus. A change to
// the layout of one page belongs in the other too.
void fillGoldPage(Node& row) {
    const std::vector<Product> shop = packs("gold_pack_");
    const int count = static_cast<int>(shop.size()) + 1;
    fitRow(row, count);
    addVideoCard<Store_GoldCard>(row, "FreeGoldCard", cardOffset(0, count), kGoldLook, kFreeGold);
    for (int i = 0; i < static_cast<int>(shop.size()); ++i) {
        const Product& product = shop[static_cast<std::size_t>(i)];
        auto& card = addPackCard<Store_GoldCard>(row, fmt::format("GoldCard{}", i + 1), cardOffset(i + 1, count), kGoldLook,
                                                 product.gold, product.cash, product.price, false);
        card.bonusRewardCash = product.cash;
        sellPack(card, product, &Store_GoldCard::BuyGold);
    }
}

// One row of the unlock table. The tag is a C string that sellUnlock reads through, so it may be
// empty but not null.
struct Offer {
    std::string_view productId;
    const char* name;
    const char* title;
    const char* details;
    const char* boughtTag; // what hides the offer once bought; empty: nothing does
};
// The order here is the order on the page, and the row's width follows the table's length. The
// line breaks in the details are set by hand for the narrow card.
const Offer kOffers[] = {
    {ProductIds::RemoveAds, "RemoveAdsOffer", "NO ADS", "No more banners\nor breaks", "removeAds"},
    {ProductIds::UnlockAllShips, "UnlockAllShipsOffer", "ALL SHIPS", "Every ship of the\ngarage, yours", "unlockAllWeapons"},
    {ProductIds::UnlockAllLevels, "UnlockAllLevelsOffer", "ALL LEVELS", "Every region and\nlevel open", "unlockAllLevels"},
    {ProductIds::UnlockEverything, "UnlockEverythingOffer", "EVERYTHING", "All ships, all levels\nand no ads", "unlockEverything"},
};

// The offers still for sale close up in the middle of the page; once all are bought, a line says so.
void fillSpecialOffers(Node& row) {
    constexpr int count = static_cast<int>(std::size(kOffers));
    fitRow(row, count);
    auto& grid = row.addComponent<MenuButtonGrid>();
    grid.cellSize = kCardSize;
    // The cell and the spacing add up to kCardStep, so with every offer on sale the grid's places
    // match those from cardOffset.
    grid.spacing = {kCardStep - kCardSize.x, 0};
    grid.columns = count;
    grid.centreRows = true;
    Text& owned = addLabel(row, "AllOwnedText", {{0.5f, 0.5f}, {1400, 200}}, "EVERYTHING IS YOURS\nall ships, all levels and no ads",
                           56, TextAlignment::MiddleCenter, neon::kMagenta);
    // Not among the grid's items, since it stands in for them when none is left; it starts hidden
    // because that is for the grid to decide.
    owned.node().setActive(false);
    grid.whenEmpty = &owned.node();
    for (int i = 0; i < count; ++i) {
        const Offer& offer = kOffers[i];
        Node& card = addPanel(row, offer.name, {{0.5f, 0.5f}, kCardSize, cardOffset(i, count)}, neon::kMagenta);
        grid.items.emplace_back(&card);
        addLabel(card, "Title", {{0.5f, 1}, {340, 90}, {0, -50}, {0.5f, 1}}, offer.title, 60, TextAlignment::MiddleCenter,
                 neon::kMagenta);
        addLabel(card, "Details", {{0.5f, 1}, {340, 110}, {0, -160}, {0.5f, 1}}, offer.details, 34);
        Button& buy = addButton(card, "BuyButton", {{0.5f, 0}, {300, 100}, {0, 30}, {0.5f, 0}}, "", kMenuPrimary);
        // The button gets no caption of its own: this text lies over it and is passed on as the
        // purchase's priceText.
        Text& price = addLabel(buy.node(), "PriceText", {{0.5f, 0.5f}, {300, 100}}, "", 44);
        sellUnlock(buy, offer.productId, card, offer.boughtTag, &price);
    }
}

Button& addTab(Node& store, const char* name, const char* caption, float x) {
    return addButton(store, name, {{0.5f, 1}, {400, 90}, {x, -150}, {0.5f, 1}}, caption, kMenuQuiet);
}

// Each tab shows its own page from its first card and hides the other two.
void wireTab(Button& tab, const Page& page, const std::vector<Node*>& pages) {
    // The handler outlives the caller's vector, so the nodes are copied into Refs that can be
    // tested at each click.
    std::vector<Ref<Node>> all(pages.begin(), pages.end());
    tab.onClick->add([shown = Ref<Node>(page.node), scroll = Ref<ScrollArea>(page.scroll), all] {
        for (const Ref<Node>& other : all) {
            // One comparison does both jobs: the page that belongs to the tab is switched on and
            // the others off. The list must hold this tab's page as well, or it would never be
            // shown.
            if (other) other->setActive(other.get() == shown.get());
        }
        if (scroll) scroll->setNormalizedPosition({0, 0});
    });
}

} // namespace

// Turns a button into the sale of an unlock and the node around it into an offer that can
// disappear. An empty tag leaves out the component that checks for an earlier purchase; the offer
// then hides after a purchase made through this button.
void sellUnlock(Button& button, std::string_view productId, Node& offer, const char* boughtTag, Text* priceText) {
    if (*boughtTag) offer.addComponent<IsConsumableIAPurchaised>().tagToCheck = boughtTag;
    auto& purchase = button.node().addComponent<PurchaseButton>();
    purchase.productId = std::string(productId);
    purchase.priceText = priceText;
    // Bought, the offer goes at once; the screens also test the flags whenever they open.
    purchase.onPurchaseCompleted = [grant = PurchaseGrants::ForUnlock(productId), offer = Ref<Node>(offer)] {
        // An id without a grant yields an empty function, which must not be called. The grant runs
        // before the offer is hidden.
        if (grant) grant();
        if (offer) offer->setActive(false);
    };
}

void addStore(MenuBuild& build) {
    Node& node = addStretchedBox(*build.screens, "StorePanel");
    auto& store = node.addComponent<Store>();
    addLabel(node, "Title", {{0, 1}, {500, 90}, {70, -150}, {0, 1}}, "STORE", 64, TextAlignment::MiddleLeft, neon::kCyan);
    // The tabs are 400 wide and stand 420 apart, from -200 to 640 about the screen's middle, which
    // leaves the left to the title.
    store.CashBtn = &addTab(node, "CashBtn", "CASH", -200);
    store.GoldBtn = &addTab(node, "GoldBtn", "GOLD", 220);
    store.SpecialOfferBtn = &addTab(node, "SpecialOfferBtn", "SPECIAL OFFERS", 640);
    store.Pressed = {"Rounded", kMenuSecondary};
    store.Disabled = {"Rounded", kMenuQuiet};

    Page cash = addPage(node, "CashPanel", "CashScrollRect");
    Page gold = addPage(node, "GoldPanel", "GoldScrollRect");
    Page offers = addPage(node, "SpecialOfferPanel", "SpecialOfferScrollRect");
    fillCashPage(cash.row);
    fillGoldPage(gold.row);
    fillSpecialOffers(offers.row);
    store.CashPanel = &cash.node;
    store.GoldPanel = &gold.node;
    store.SpecialOfferPanel = &offers.node;
    store.CashScrollRect = &cash.scroll;
    store.GoldScrollRect = &gold.scroll;
    store.SpecialOfferScrollRect = &offers.scroll;
    // The same list goes to the three tabs, so a new page has to be added here to be hidden by the
    // others.
    const std::vector<Node*> pages{&cash.node, &gold.node, &offers.node};
    wireTab(*store.CashBtn, cash, pages);
    wireTab(*store.GoldBtn, gold, pages);
    wireTab(*store.SpecialOfferBtn, offers, pages);
    // Taken over as it is now, so the notice has to be in the build data before the store is
    // built.
    store.RewardedVideoNotAvailablePanel = build.notAvailable;

    build.navigation->store = &node;
    node.setActive(false);
}

} // namespace hr
