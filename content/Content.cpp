/*
 * Assembles the game from its data files: it registers templates and scenes with the engine,
 * creates the persistent root nodes and installs the simulated ad and purchase services. The
 * catalogue is read through one cache and sizes the rest, from the number of ship files to the
 * gameplay scenes. The node creators share a pattern: open a lifecycle batch, add components and
 * fill in their fields, then close the batch. createGameServices comes last, since it picks up the
 * purchase service that startPurchaseService installed.
 */
#include "content/Content.h"

#include "content/scenes/AdsShowcase.h"
#include "content/scenes/ConsentScene.h"
#include "content/scenes/ControllerScene.h"
#include "content/scenes/GameOverScene.h"
#include "content/scenes/RegionLook.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/MenuSettings.h"
#include "content/scenes/SettingsNotice.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/LevelTemplate.h"
#include "content/templates/GhostTemplate.h"
#include "content/templates/ShipTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "services/ads_platform/SimulatedAdsPlatform.h"
#include "services/ads_platform/SimulatedAdsService.h"
#include "services/purchases/ProductCatalogue.h"
#include "services/purchases/PurchaseServiceHost.h"
#include "services/purchases/SimulatedPurchaseService.h"
#include "services/purchases/SimulatedPurchases.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DoNotDestroyOnLoad.h"
#include "game/options/GameOptions.h"
#include "game/ads/MediationSettings.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsPlugin.h"
#include "game/analytics/EventLogger.h"
#include "game/data/GameDB.h"
#include "game/data/GameManager.h"
#include "game/data/GameServices.h"
#include "game/menus/MySoundManager.h"

#include <algorithm>
#include <map>

namespace hr {
namespace {

// Trigger volumes (pads, lines) only ever meet ships and each other.
void setCollisionRules(PhysicsWorld& physics) {
    using namespace PhysicsLayers;
    physics.setLayersCollide(Trigger, Road, false);
    physics.setLayersCollide(Trigger, Wall, false);
    physics.setLayersCollide(Trigger, Default, false);
}

} // namespace

GameSettings loadGameCatalogue() {
    // Read once a run: the command line, the content and the manager all ask for it, and a damaged
    // file is reported once.
    static std::map<std::filesystem::path, GameSettings> read;
    const std::filesystem::path file = contentDirectory() / "data/catalogue.json";
    // Keyed by path, so a different content folder gets its own read. Nothing locks the map, so
    // calls must not overlap on several threads.
    auto found = read.find(file);
    if (found == read.end()) found = read.emplace(file, loadCatalogue(file)).first;
    return found->second;
}

// Levels is the maximum over the regions, not their sum: regions with 3, 5 and 4 levels give 5. An
// empty catalogue gives zeros.
ContentCounts countContent(const GameSettings& catalogue) {
    ContentCounts counts;
    counts.ships = static_cast<int>(catalogue.vehicleProperties.vehicle.size());
    counts.regions = static_cast<int>(catalogue.regionAndLevels.size());
    for (const RegionAndLevels& region : catalogue.regionAndLevels) counts.levels = std::max(counts.levels, region.level);
    return counts;
}

// Ships are read and completed first, because the ship, ghost and level templates are all built
// from the same list.
void registerContent(Engine& engine, std::shared_ptr<const ControllerSceneSettings> controller) {
    setCollisionRules(engine.physics());
    const GameSettings catalogue = loadGameCatalogue();
    const ContentCounts counts = countContent(catalogue);
    std::vector<ShipFile> ships = readShipFiles(contentDirectory() / "data/ships", counts.ships);
    // The catalogue's hover height replaces the one in the ship file. Entries are paired by index,
    // so this relies on readShipFiles returning no more than counts.ships ships, in catalogue
    // order.
    for (std::size_t i = 0; i < ships.size(); ++i) ships[i].hoverHeight = catalogue.vehicleProperties.vehicle[i].hoverHeight;
    addShipTemplates(engine.templates(), ships);
    addGhostTemplates(engine.templates(), ships);
    addEffectTemplates(engine);
    // Every region races the same numbered level templates.
    addLevelTemplates(engine.templates(), contentDirectory() / "data/levels", counts.levels, ships);
    // The build order: the consent scene opens the game (index 0) and moves on to the main menu (1).
    auto menus = std::make_shared<const MenuSettings>(MenuSettings::load(contentDirectory() / "data/menus.json"));
    addConsentScene(engine.scenes(), menus);
    addMainMenuScene(engine.scenes(), menus);
    addGamePlayScenes(engine.scenes(), counts.regions);
    addGameOverScene(engine.scenes());
    addControllerScene(engine.scenes(), std::move(controller));
    addAdsShowcaseScene(engine.scenes());
}

namespace {

// Lets the persistent nodes be created before any scene is active, by making an empty scene to
// hold them.
Scene& bootScene(Engine& engine) {
    Scene* scene = engine.scenes().activeScene();
    return scene ? *scene : engine.scenes().createEmpty("Boot");
}

} // namespace

void createSoundManager(Engine& engine) {
    // The batch stays open until loop and volume are set and both components are on the node.
    engine.lifecycle().beginBatch();
    Node& node = bootScene(engine).createRoot("SoundManager");
    auto& music = node.addComponent<AudioSource>();
    music.loop = true;
    music.volume = 0.5f;
    node.addComponent<MySoundManager>();
    engine.lifecycle().endBatch(node);
}

// The same file feeds both the mediation settings and the simulated platform. The mode is applied
// last, so when it is refused and this returns false, the service is already installed.
bool startAdsService(Engine& engine, const std::string& mode) {
    const std::filesystem::path file = contentDirectory() / "data/ads.json";
    MediationSettings::LoadAccountSettings(file);
    SimulatedAdsPlatform& service = installSimulatedAdsService(engine, SimulatedAdsConfig::load(file));
    return mode.empty() || service.applyMode(mode);
}

bool startPurchaseService(Engine& engine, const std::string& mode, const std::filesystem::path& accountFile) {
    // The mode is parsed before anything is built, so an unknown one returns with no service
    // installed.
    const std::optional<PurchaseMode> parsed = parsePurchaseMode(mode.empty() ? "ask" : mode);
    if (!parsed) {
        Log::error("Purchases: unknown mode \"{}\" (ask, ok, cancel, fail or pending)", mode);
        return false;
    }
    auto service = std::make_shared<SimulatedPurchaseService>(loadProducts(contentDirectory() / "data/products.json"),
                                                              accountFile);
    // The mode has to be set before the next line, which moves the pointer away.
    service->setMode(*parsed);
    installSimulatedPurchaseService(engine, std::move(service));
    return true;
}

void createGameManager(Engine& engine) {
    Scene* scene = &bootScene(engine);
    // Built as one batch so the manager wakes up with its catalogue already in place.
    engine.lifecycle().beginBatch();
    Node& node = scene->createRoot("GameManager");
    // The catalogue is assigned while the batch is still open, which is what the batch is for.
    node.addComponent<GameManager>().gameSettings = loadGameCatalogue();
    node.addComponent<DoNotDestroyOnLoad>();
    addSettingsNotice(node); // the manager lives through every scene, and so does the notice
    engine.lifecycle().endBatch(node);
}

GameServices& createGameServices(Engine& engine) {
    engine.lifecycle().beginBatch();
    Node& node = bootScene(engine).createRoot("GameServices");
    node.addComponent<DoNotDestroyOnLoad>();
    auto& services = node.addComponent<GameServices>();
    auto& db = node.addComponent<GameDB>();
    // Taken from sceneCatalogue rather than read from the file here, so the node holding the
    // catalogue has to exist by now.
    db.gameSettings = sceneCatalogue();
    // The services object reaches its siblings through these links, set before the batch closes so
    // that none is missing when the components start.
    services.gameDB = &db;
    services.adsPlugin = &node.addComponent<AdsPlugin>();
    services.adsManager = &node.addComponent<AdsManager>();
    services.eventLog = &node.addComponent<EventLogger>();
    node.addComponent<GameOptions>();
    // With no host found, purchases keeps its default value, so startPurchaseService has to run
    // earlier for the shop to be linked.
    if (auto* host = engine.scenes().findComponent<PurchaseServiceHost>(true)) services.purchases = host->sharedService();
    engine.lifecycle().endBatch(node);
    // Runs after the batch is closed, when the database and the purchase service are both linked.
    services.RestorePurchases();
    return services;
}

} // namespace hr
