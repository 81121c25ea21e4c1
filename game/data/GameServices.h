#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace hr {

class AdsManager;
class AdsPlugin;
class EventLogger;
class GameDB;
class PurchaseService;
class Scene;

/// The run's services on one object kept across scene loads, so every scene reaches them: the
/// progress grants (`GameDB`), the ad facade with its managers, the scene-side ad placements, the
/// event log and the purchase service. It also flushes the settings store whenever the active scene changes, so whatever a
/// scene wrote on its way out reaches the disk.
class GameServices : public Component {
public:
    inline static Ref<GameServices> instance;

    Ref<hr::GameDB> gameDB;
    Ref<AdsPlugin> adsPlugin;
    Ref<AdsManager> adsManager;
    Ref<EventLogger> eventLog;
    /// Null when no purchase service runs: every offer then says so in the log and does nothing.
    std::shared_ptr<PurchaseService> purchases;

    /// Starts the ad plugin with the player's consent answer; the consent scene calls it once the
    /// answer is known. Later calls change nothing.
    void InitialiseAds(bool userConsent);
    bool AdsInitialisationRequested() const { return _adsRequested; }
    /// Grants again every unlock the purchase service says the player owns and the store lacks
    /// (a reinstall, a lost settings file); called once at start.
    void RestorePurchases();

    void onCreated() override;
    void onFrame() override;

private:
    bool _adsRequested = false;
    Ref<Scene> _lastActiveScene;
};

} // namespace hr
