#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class SceneManager;
class Text;

/// The ads test scene's buttons: show a rewarded video or an interstitial and say what came of it.
class AdsShowcase : public Component {
public:
    Ref<Text> statusText;

    void onFirstFrame() override;
    void ShowRewarded();
    void ShowInterstitial();
};

/// Adds the scene "AdsShowcase": a rewarded-video button, an interstitial button and a status line.
void addAdsShowcaseScene(SceneManager& scenes);

} // namespace hr
