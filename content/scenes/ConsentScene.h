#pragma once
#include <memory>

namespace hr {

class SceneManager;
struct MenuSettings;

/// The scene's name in the build list; it must be added first (build index 0).
inline constexpr const char* kConsentSceneName = "Consent";

/// Adds the first scene: the consent question on first start, then "LOADING" until the main menu.
void addConsentScene(SceneManager& scenes, std::shared_ptr<const MenuSettings> settings);

} // namespace hr
