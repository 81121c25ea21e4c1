#pragma once
#include "content/ContentDirectory.h"
#include "game/data/GameSettings.h"

#include <memory>
#include <string>

namespace hr {

class Engine;
class GameServices;
struct ControllerSceneSettings;

/// The catalogue of content/data/catalogue.json (the built-in one, with a log line, when it is damaged).
GameSettings loadGameCatalogue();

/// How many ships and regions the catalogue holds, and the most levels any region has.
struct ContentCounts {
    int ships = 0;
    int regions = 0;
    int levels = 0;
};
ContentCounts countContent(const GameSettings& catalogue);

/// Registers everything the game is made of with the engine: collision rules, ship templates and scenes.
void registerContent(Engine& engine, std::shared_ptr<const ControllerSceneSettings> controller);

/// A persistent "GameManager" holding the catalogue read from the content folder (and the notice
/// that progress is not saved, when the settings file cannot be used).
void createGameManager(Engine& engine);

/// The persistent music and click player.
void createSoundManager(Engine& engine);

/// The persistent "GameServices" object: the progress grants (`GameDB`, with the catalogue), the ad
/// plugin and its scene-side placements, the event log and the purchase service (which then
/// restores the owned unlocks). Call once at start, after createGameManager, startAdsService and
/// startPurchaseService; the ad plugin waits for GameServices::InitialiseAds (the consent answer).
GameServices& createGameServices(Engine& engine);

/// Starts the simulated ads service with the account and network settings of content/data/ads.json;
/// `mode` ("fill", "nofill" or "random", empty for the file's) overrides the network's fill.
bool startAdsService(Engine& engine, const std::string& mode);

/// Starts the simulated purchase service with the shop of content/data/products.json; the owned
/// unlocks are kept in `accountFile` (empty: in memory). `mode` ("ask", "ok", "cancel", "fail",
/// "pending"; empty for "ask") decides how every purchase ends; false for an unknown mode.
bool startPurchaseService(Engine& engine, const std::string& mode, const std::filesystem::path& accountFile);

} // namespace hr
