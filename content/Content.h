#pragma once
#include <filesystem>
#include <memory>

namespace hr {

class Engine;
struct ControllerSceneSettings;

/// Where the game's data files live (the source tree's content folder).
std::filesystem::path contentDirectory();

/// Registers everything the game is made of with the engine: collision rules, ship templates and scenes.
void registerContent(Engine& engine, std::shared_ptr<const ControllerSceneSettings> controller);

/// A persistent "GameManager" holding the catalogue read from the content folder.
void createGameManager(Engine& engine);

/// The persistent music and click player.
void createSoundManager(Engine& engine);

} // namespace hr
