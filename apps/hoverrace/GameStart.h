#pragma once
#include "engine/core/Engine.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace hr {

/// What a run of the game starts with, whichever command runs it.
struct GameSetup {
    std::uint64_t seed = 1;
    /// The data folder, already chosen: saved progress, purchases and the log.
    std::filesystem::path dataDir;
    std::string adsMode;
    std::string purchasesMode;
    /// Through the menus the consent scene starts the ads with the player's answer; a run that
    /// opens elsewhere starts them at once with the answer last given.
    bool startAdsAtOnce = true;
    /// A replay: the saved settings live in memory only and no purchases file is read or written,
    /// so the player's progress is never touched.
    bool savesNothing = false;
};

/// Points the log at the data folder and gives the engine options of the run: its seed and its
/// settings file.
EngineOptions prepareGameRun(const GameSetup& setup);

/// Registers the content, the persistent managers and the outside services on the run's engine;
/// false after a log line when a service cannot start.
bool setUpGame(Engine& engine, const GameSetup& setup);

} // namespace hr
