/*
 * Readies a game run in two steps that share one GameSetup: prepareGameRun gives the options the
 * engine is built with, then setUpGame fills that engine. Content and managers come first, then
 * the ads, the purchases and the game services, and the first service that fails ends the setup.
 */
#include "GameStart.h"

#include "content/Content.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SettingsStore.h"
#include "game/data/GameConstants.h"
#include "game/data/GameServices.h"

#include <memory>

namespace hr {

EngineOptions prepareGameRun(const GameSetup& setup) {
    Log::setFile(setup.dataDir / "hoverrace.log");
    EngineOptions options;
    options.seed = setup.seed;
    if (!setup.savesNothing) options.settingsFile = setup.dataDir / kSettingsFileName;
    return options;
}

bool setUpGame(Engine& engine, const GameSetup& setup) {
    auto controller = std::make_shared<ControllerSceneSettings>();
    controller->contentDir = contentDirectory();
    registerContent(engine, controller);
    createGameManager(engine);
    createSoundManager(engine);
    if (!startAdsService(engine, setup.adsMode)) return false;
    const std::filesystem::path purchases = setup.savesNothing ? std::filesystem::path{} : setup.dataDir / "purchases.json";
    if (!startPurchaseService(engine, setup.purchasesMode, purchases)) return false;
    GameServices& services = createGameServices(engine);
    // Only a saved value of exactly 1 counts as consent; a setting never saved reads as 0 and
    // passes false.
    if (setup.startAdsAtOnce) services.InitialiseAds(engine.settings().getInt(GameConstants::P_UserConsent, 0) == 1);
    return true;
}

} // namespace hr
