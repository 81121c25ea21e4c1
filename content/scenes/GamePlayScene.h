#pragma once

namespace hr {

class SceneManager;

/// Adds "GamePlay_Region_1" … "GamePlay_Region_<count>": the race scene of each region, with its
/// own sky and fog.
void addGamePlayScenes(SceneManager& scenes, int count);

} // namespace hr
