#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/ads_platform/AdPresenter.h"

#include <map>
#include <memory>
#include <optional>

namespace hr {

class Button;
class Image;
class Node;
class SimulatedAdsPlatform;
class Text;

/// The simulated service's face, built from UI widgets: full-screen ads on a top-most canvas
/// ("AdOverlay", closed with "AdOverlay/CloseButton") and banners as strips ("AdBanners/AdBanner<n>").
/// Counts run in real time, so ads play on while the game's clock is stopped.
class AdOverlay : public Component, public AdPresenter {
public:
    /// Drawn over every game canvas; banners just below full-screen ads.
    static constexpr int FullScreenSortOrder = 1000;
    static constexpr int BannerSortOrder = 999;

    explicit AdOverlay(std::shared_ptr<SimulatedAdsPlatform> service) : service_(std::move(service)) {}

    bool isShowingFullScreenAd() const { return current_.has_value(); }

    void present(FullScreenAd ad) override;
    void showBanner(int bannerId, std::string_view adUnitId, AdSize size, AdPosition position) override;
    void hideBanner(int bannerId) override;

    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    void BuildFullScreen();
    Node& BuildBanner(int bannerId, std::string_view adUnitId);
    void ShowCount(double elapsed);
    void SetClosable(bool closable);
    void Close();

    std::shared_ptr<SimulatedAdsPlatform> service_;
    std::optional<FullScreenAd> current_;
    double shownAt_ = 0;
    bool watchedToEnd_ = false;
    int shownSecondsLeft_ = -1; // the count on screen, so its text changes once a second
    Ref<Node> fullScreen_;
    Ref<Text> title_;
    Ref<Text> creative_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<Button> closeButton_;
    Ref<Text> closeLabel_;
    Ref<Node> bannerCanvas_;
    std::map<int, Ref<Node>> banners_;
};

} // namespace hr
