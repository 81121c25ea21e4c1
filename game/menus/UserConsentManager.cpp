#include "game/menus/UserConsentManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "game/ads/AdsPlugin.h"
#include "game/data/GameConstants.h"
#include "game/data/GameServices.h"
#include "game/menus/MySoundManager.h"
#include "services/analytics/AnalyticsService.h"

namespace hr {
namespace {

constexpr float kNextSceneDelay = 10;
constexpr const char* kLoadNextScene = "LoadNextScene";

void setActive(const Ref<Node>& node, bool active) {
    if (node) node->setActive(active);
}

const char* trueOrFalse(bool value) { return value ? "True" : "False"; }

} // namespace

bool UserConsentManager::inFirstScene() const {
    const Scene* active = engine().scenes().activeScene();
    return active && active->buildIndex() == 0;
}

void UserConsentManager::onFirstFrame() {
    AnalyticsService::Initialize();
    if (!inFirstScene()) {
        setActive(Background, false);
        setActive(PrivacyButton, true);
        return;
    }
    SettingsStore& store = engine().settings();
    if (store.getInt(GameConstants::P_TermsShown, 0) != 0) {
        userConsent = store.getInt(GameConstants::P_UserConsent, 0) != 0;
        Log::info("***** Setting User Consent For Tavrel: {} *****", trueOrFalse(userConsent));
        initialisePlugin(userConsent);
        setActive(Loading, true);
        scheduleNextScene();
        return;
    }
    setActive(TermsPanel, true);
}

void UserConsentManager::OnClickYes() {
    answer(true);
    if (inFirstScene()) {
        scheduleNextScene();
        setActive(Loading, true);
    }
    if (MySoundManager* sound = MySoundManager::instance.get()) sound->PlayButtonClickSound();
}

void UserConsentManager::OnClickNo() {
    answer(false);
    if (inFirstScene()) scheduleNextScene();
    setActive(Loading, true);
    if (MySoundManager* sound = MySoundManager::instance.get()) sound->PlayButtonClickSound();
}

// Stored without a flush: the wallet's next change or the end of the run writes it out.
void UserConsentManager::answer(bool consent) {
    SettingsStore& store = engine().settings();
    store.setInt(GameConstants::P_UserConsent, consent ? 1 : 0);
    store.setInt(GameConstants::P_TermsShown, 1);
    userConsent = consent;
    initialisePlugin(consent);
    setActive(TermsPanel, false);
}

// The run's first answer starts the ads through the services object; a later one (the privacy
// button) hands the new answer to the running plugin.
void UserConsentManager::initialisePlugin(bool consent) {
    GameServices* services = GameServices::instance.get();
    if (services && !services->AdsInitialisationRequested()) {
        services->InitialiseAds(consent);
    } else if (AdsPlugin* ads = AdsPlugin::Instance(engine())) {
        ads->InitiliazePlugin(consent);
    } else {
        Log::warn("UserConsentManager: no ad plugin in this run; the answer is only stored");
    }
}

// A fixed wait, so an ads service that never reports back does not hold the player here; a
// second request restarts it rather than loading twice.
void UserConsentManager::scheduleNextScene() {
    cancelCall(kLoadNextScene);
    callLater(kLoadNextScene, kNextSceneDelay, [this] { LoadNextScene(); });
}

void UserConsentManager::LoadNextScene() {
    const Scene* active = engine().scenes().activeScene();
    engine().scenes().load(active ? active->buildIndex() + 1 : 1);
}

void UserConsentManager::Tavrel_onTavrelInitializationSuccess() {
    Log::info("UserConsentManager: Tavrel mediation initialised successfully");
    scheduleNextScene();
}

} // namespace hr
