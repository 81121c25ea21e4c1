#pragma once
#include <memory>

namespace hr {

class SceneManager;
struct MenuSettings;

/// Adds "MainMenu": the main menu, the garage on its display stand, the region and level screens,
/// the store, the top bar and the notices. It must follow the consent scene (build index 1).
void addMainMenuScene(SceneManager& scenes, std::shared_ptr<const MenuSettings> settings);

} // namespace hr
