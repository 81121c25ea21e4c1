/*
 * Draws simulated ads with UI widgets and reports their outcome through the callbacks each ad
 * carries. The component registers itself as the service's presenter on creation and withdraws on
 * destruction. A full-screen ad goes through present, which stores it and its start time; onFrame
 * then feeds the elapsed time to ShowCount, which updates the texts, grants the reward and unlocks
 * the close button, until Close drops the ad. Banners are independent of that cycle: each id keeps
 * its own strip, which is built once and then moved, shown or hidden.
 */
#include "services/ads_platform/AdOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads_platform/SimulatedAdsPlatform.h"
#include "services/overlay/OverlayWidgets.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace hr {
namespace {

using overlay::addText;
using overlay::place;

constexpr Color backdropColor{0.02f, 0.02f, 0.06f, 0.92f};
constexpr Color panelColor{0.07f, 0.09f, 0.2f, 1};
constexpr Color accentColor{0.1f, 0.95f, 0.85f, 1};
constexpr Color bannerColor{0.95f, 0.78f, 0.12f, 1};
constexpr Color inkColor{0.04f, 0.04f, 0.08f, 1};
// The close button while its count runs: plainly greyed out, so it does not invite a press.
constexpr Color waitingTint{0.3f, 0.32f, 0.4f, 1};
constexpr Color waitingLabelColor{0.55f, 0.58f, 0.66f, 1};

// Made-up sponsors, so a showing looks like an ad without advertising anything real.
constexpr std::array<const char*, 4> creatives{
    "VOLT FIZZ - the drink that keeps up with your ship",
    "Skyline Circuits - race the night in 4K",
    "GripLine Hover Pads - corner like you mean it",
    "Pixel Garage - build your dream ride",
};

// The hash ties a unit to one creative, so the same id shows the same line throughout a run.
const char* creativeFor(std::string_view adUnitId) {
    return creatives[std::hash<std::string_view>{}(adUnitId) % creatives.size()];
}

// The result serves as both anchor and pivot, so the strip's own corner or edge sits on the
// matching one of the canvas; y is 1 at the top.
Vec2 anchorOf(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return {0.5f, 1};
    case AdPosition::Bottom: return {0.5f, 0};
    case AdPosition::TopLeft: return {0, 1};
    case AdPosition::TopRight: return {1, 1};
    case AdPosition::BottomLeft: return {0, 0};
    case AdPosition::BottomRight: return {1, 0};
    case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0};
}

bool spansTheWindow(AdSize size) {
    return size.kind == AdSize::Kind::Smart || size.kind == AdSize::Kind::AnchoredAdaptive || size.width == AdSize::FullWidth;
}

// Canvas units on the 1920x1080 reference: the service's sizes at 2.5 units per point; a banner
// that spans the window has no width of its own (0).
Vec2 canvasSizeOf(AdSize size) {
    // A standard 320x50 size becomes 800x125 canvas units, while a smart banner becomes 0x125 and
    // takes its width from its anchors.
    constexpr float unitsPerPoint = 2.5f;
    const float width = spansTheWindow(size) ? 0 : static_cast<float>(size.width) * unitsPerPoint;
    switch (size.kind) {
    case AdSize::Kind::Smart: return {width, 50 * unitsPerPoint};
    case AdSize::Kind::AnchoredAdaptive: return {width, 60 * unitsPerPoint};
    case AdSize::Kind::Standard:
    case AdSize::Kind::MediumRectangle: break;
    }
    return {width, static_cast<float>(size.height) * unitsPerPoint};
}

// Laid out in the game's own units, so a banner takes the room the screens leave it on windows of
// every shape (the screens fit the whole reference into the window too).
Canvas& addFittedCanvas(Node& node, int sortOrder) {
    auto& canvas = node.addComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.fitWholeReference = true;
    return canvas;
}

const char* titleOf(FullScreenAdKind kind) {
    switch (kind) {
    case FullScreenAdKind::Interstitial: return "Advertisement";
    case FullScreenAdKind::Rewarded: return "Rewarded video";
    case FullScreenAdKind::RewardedInterstitial: return "Rewarded ad";
    case FullScreenAdKind::AppOpen: return "Sponsored break"; // shown at a start as well as on a return
    }
    return "Advertisement";
}

bool isRewarded(FullScreenAdKind kind) {
    return kind == FullScreenAdKind::Rewarded || kind == FullScreenAdKind::RewardedInterstitial;
}

} // namespace

// The banner canvas is made here because BuildBanner relies on it; the full-screen one waits for
// the first ad.
void AdOverlay::onCreated() {
    service_->setPresenter(this);
    Node& banners = node().addChild("AdBanners");
    addFittedCanvas(banners, BannerSortOrder);
    bannerCanvas_ = &banners;
}

// The service is shared and can outlive this component, so it must not keep a presenter that is
// gone.
void AdOverlay::onDestroyed() { service_->setPresenter(nullptr); }

void AdOverlay::BuildFullScreen() {
    Node& overlay = node().addChild("AdOverlay");
    addFittedCanvas(overlay, FullScreenSortOrder);
    fullScreen_ = &overlay;

    // The backdrop takes every press, so nothing of the game below can be touched.
    Node& backdrop = overlay.addChild("Backdrop");
    backdrop.addComponent<RectTransform>().fillParent();
    overlay::fill(backdrop, backdropColor);

    Node& panel = overlay.addChild("Panel");
    place(panel, {0.5f, 0.5f}, {1400, 760});
    overlay::fill(panel, panelColor).raycastTarget = false;
    title_ = &addText(panel, "Title", {0.5f, 1}, {1300, 120}, {0, -40}, 72, accentColor);
    creative_ = &addText(panel, "Creative", {0.5f, 0.5f}, {1300, 260}, {0, 40}, 54, Color::white());
    countdown_ = &addText(panel, "Countdown", {0.5f, 0}, {1300, 90}, {0, 150}, 44, Color::white());

    Node& bar = panel.addChild("Progress");
    place(bar, {0.5f, 0}, {1200, 24}, {0, 100});
    Image& fill = overlay::fill(bar, accentColor);
    // Filled horizontally, the bar can show the played share of the video that ShowCount sets.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    progress_ = &fill;

    Node& close = overlay.addChild("CloseButton");
    place(close, {1, 1}, {260, 110}, {-40, -40});
    overlay::fill(close, accentColor);
    Button& button = close.addComponent<Button>();
    button.colors.disabled = waitingTint;
    button.onClick->add(*this, [this] { Close(); });
    closeButton_ = &button;
    closeLabel_ = &addText(close, "Label", {0.5f, 0.5f}, {260, 110}, {}, 44, inkColor);
}

void AdOverlay::present(FullScreenAd ad) {
    if (!fullScreen_) BuildFullScreen();
    current_ = std::move(ad);
    shownAt_ = engine().time().unscaledTime();
    watchedToEnd_ = false;
    // No real count is negative, so -1 makes the ShowCount call below write the countdown text
    // even if the previous ad ended on the same number.
    shownSecondsLeft_ = -1;
    title_->setText(titleOf(current_->kind));
    creative_->setText(creativeFor(current_->adUnitId));
    closeLabel_->setText(current_->kind == FullScreenAdKind::AppOpen ? "Continue" : "Close");
    progress_->node().setActive(isRewarded(current_->kind));
    fullScreen_->setActive(true);
    // Sets the count and the button's state at once, so the new ad does not start with what the
    // last one left. A rewarded ad with a zero-length video earns its reward already in this call.
    ShowCount(0);
}

void AdOverlay::onFrame() {
    if (current_) ShowCount(engine().time().unscaledTime() - shownAt_);
}

// Needs a current ad. For a rewarded ad with a 5 second video, 2.3 seconds in, the bar stands at
// 0.46 and the text says 3 s, as the remaining 2.7 is rounded up.
void AdOverlay::ShowCount(double elapsed) {
    const FullScreenAd& ad = *current_;
    if (isRewarded(ad.kind)) {
        // Keeps the division below valid for a video of zero length.
        const double length = std::max(ad.videoSeconds, 1e-6);
        progress_->setFillAmount(static_cast<float>(elapsed / length));
        if (!watchedToEnd_ && elapsed >= ad.videoSeconds) {
            // Set before the callback runs, so later frames of this ad do not grant the reward
            // again.
            watchedToEnd_ = true;
            countdown_->setText("Reward earned - close the video to collect it");
            if (ad.watchedToEnd) ad.watchedToEnd();
        }
    }
    const double waitSeconds = isRewarded(ad.kind) ? ad.videoSeconds : ad.closeAfterSeconds;
    const int secondsLeft = std::max(0, static_cast<int>(std::ceil(waitSeconds - elapsed)));
    // Closing depends on closeAfterSeconds for rewarded ads too, not on the video's length. Such
    // an ad may therefore be closed before its reward is earned, which is what the countdown text
    // warns about.
    SetClosable(elapsed >= ad.closeAfterSeconds);
    // Once the video is watched, the text must stay on the earned message; without this check the
    // final count of 0 would overwrite it.
    if (secondsLeft == shownSecondsLeft_ || watchedToEnd_) return;
    shownSecondsLeft_ = secondsLeft;
    if (isRewarded(ad.kind)) countdown_->setText(fmt::format("Reward in {} s - closing now earns nothing", secondsLeft));
    else if (secondsLeft > 0) countdown_->setText(fmt::format("You can close this ad in {}", secondsLeft));
    else countdown_->setText("Sponsored");
}

void AdOverlay::SetClosable(bool closable) {
    closeButton_->setInteractable(closable);
    closeLabel_->color = closable ? inkColor : waitingLabelColor;
}

void AdOverlay::Close() {
    if (!current_) return;
    // The callback is moved out and the ad cleared and hidden before it is called. It may then
    // present the next ad at once; clearing afterwards would wipe that new ad. A reward is not
    // reported here, since ShowCount has already done so.
    std::function<void()> closed = std::move(current_->closed);
    current_.reset();
    fullScreen_->setActive(false);
    if (closed) closed();
}

Node& AdOverlay::BuildBanner(int bannerId, std::string_view adUnitId) {
    Node& strip = bannerCanvas_->addChild(fmt::format("AdBanner{}", bannerId));
    strip.addComponent<RectTransform>();
    overlay::fill(strip, bannerColor);
    // The zero size is only a placeholder: the label is stretched over the strip next, so it
    // follows whatever size showBanner gives.
    Text& label = addText(strip, "Label", {0.5f, 0.5f}, {0, 0}, {}, 40, inkColor);
    label.node().getComponent<RectTransform>()->fillParent();
    label.setText(fmt::format("AD  {}", creativeFor(adUnitId)));
    banners_[bannerId] = &strip;
    return strip;
}

void AdOverlay::showBanner(int bannerId, std::string_view adUnitId, AdSize size, AdPosition position) {
    auto found = banners_.find(bannerId);
    // A known id reuses its strip, hidden or not, so a repeated call moves the banner rather than
    // stacking a second one.
    Node& strip = found != banners_.end() && found->second ? *found->second : BuildBanner(bannerId, adUnitId);
    auto& box = *strip.getComponent<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = anchorOf(position);
    if (spansTheWindow(size)) {
        // Stretches the anchors from the left edge to the right while y stays as chosen. A smart
        // banner at the top gets anchors (0, 1) to (1, 1) and size (0, 125): full width, hanging
        // 125 units down.
        box.anchorMin.x = 0;
        box.anchorMax.x = 1;
    }
    box.sizeDelta = canvasSizeOf(size);
    box.anchoredPosition = {};
    strip.setActive(true);
}

// Hiding keeps the strip for a later showBanner; an id that was never shown is ignored.
void AdOverlay::hideBanner(int bannerId) {
    auto found = banners_.find(bannerId);
    if (found != banners_.end() && found->second) found->second->setActive(false);
}

} // namespace hr
