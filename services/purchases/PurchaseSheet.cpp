/*
 * Puts a product's title and price on screen and passes the player's choice back to whoever asked.
 * The component registers itself as the service's presenter while it exists. The widgets are built
 * on the first request, then hidden and shown again for later ones. Each request leaves one
 * callback waiting, which a press on either button takes and runs.
 */
#include "services/purchases/PurchaseSheet.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/overlay/OverlayWidgets.h"
#include "services/purchases/SimulatedPurchaseService.h"

namespace hr {
namespace {

constexpr Color kBackdrop{0.02f, 0.02f, 0.06f, 0.80f};
constexpr Color kPanel{0.04f, 0.06f, 0.13f, 0.95f};
constexpr Color kAccent{0.10f, 0.90f, 1.00f, 1};
constexpr Color kPrice{1.00f, 0.69f, 0.13f, 1};
constexpr Color kMuted{0.60f, 0.65f, 0.78f, 1};
constexpr Color kBuy{0.49f, 1.00f, 0.29f, 1};
constexpr Color kCancel{0.25f, 0.29f, 0.40f, 1};
constexpr Color kInk{0.04f, 0.04f, 0.08f, 1};

} // namespace

void PurchaseSheet::onCreated() { service_->setPresenter(this); }

// The service is shared and can outlive this component but holds it by raw pointer, so the pointer
// must be cleared here.
void PurchaseSheet::onDestroyed() { service_->setPresenter(nullptr); }

// Also false before the first request, when sheet_ is still null.
bool PurchaseSheet::isOpen() const { return sheet_ && sheet_->activeSelf(); }

void PurchaseSheet::Build() {
    using namespace overlay;
    Node& sheet = node().addChild("PurchaseSheet");
    sheet.addComponent<Canvas>().sortOrder = SortOrder;
    sheet_ = &sheet;

    // The backdrop takes every press, so nothing below can be touched while the player decides.
    Node& backdrop = sheet.addChild("Backdrop");
    backdrop.addComponent<RectTransform>().fillParent();
    fill(backdrop, kBackdrop);

    Node& panel = sheet.addChild("Panel");
    place(panel, {0.5f, 0.5f}, {1000, 600});
    Image& back = fill(panel, kPanel);
    back.sprite = "Rounded";
    // Presses on the panel fall through to the backdrop, which stops them.
    back.raycastTarget = false;
    addText(panel, "Store", {0.5f, 1}, {900, 70}, {0, -30}, 36, kMuted).setText("CONFIRM PURCHASE");
    title_ = &addText(panel, "Title", {0.5f, 1}, {900, 100}, {0, -110}, 64, kAccent);
    price_ = &addText(panel, "Price", {0.5f, 0.5f}, {900, 90}, {0, 20}, 60, kPrice);
    addText(panel, "Note", {0.5f, 0.5f}, {900, 60}, {0, -50}, 30, kMuted).setText("Test store: no money is charged");

    // Buttons are centred on the sheet, not the panel: at x 220 and 380 wide, Buy spans 30 to 410,
    // inside the panel's 500 half-width.
    auto addChoice = [&sheet](const char* name, const char* caption, Vec2 position, Color color) -> Button& {
        Node& node = sheet.addChild(name);
        place(node, {0.5f, 0.5f}, {380, 110}, position);
        Image& image = fill(node, color);
        image.sprite = "Rounded";
        addText(node, "Label", {0.5f, 0.5f}, {380, 110}, {}, 44, kInk).setText(caption);
        Button& button = node.addComponent<Button>();
        button.targetGraphic = &image;
        return button;
    };
    addChoice("BuyButton", "BUY", {220, -190}, kBuy).onClick->add(*this, [this] { Decide(true); });
    Button& cancel = addChoice("CancelButton", "CANCEL", {-220, -190}, kCancel);
    cancel.onClick->add(*this, [this] { Decide(false); });
    cancel.backAction = true; // Escape or the pad's B says no
}

// Asking while the sheet is open replaces the waiting callback without running it, so requests
// must come one at a time.
void PurchaseSheet::ask(const Product& product, std::function<void(bool buy)> decided) {
    if (!sheet_) Build();
    decided_ = std::move(decided);
    title_->setText(product.title);
    price_->setText(product.price);
    sheet_->setActive(true);
}

// The callback is moved out and the sheet hidden before it runs, so a callback that asks again
// keeps its new request and open sheet.
void PurchaseSheet::Decide(bool buy) {
    std::function<void(bool)> decided = std::move(decided_);
    decided_ = nullptr;
    sheet_->setActive(false);
    if (decided) decided(buy);
}

} // namespace hr
