#pragma once

namespace hr {

class SceneManager;

/// Adds "GamePlay_Region_1" … "GamePlay_Region_<count>": the race scene of each region, with its
/// own sky and fog.
void addGamePlayScenes(SceneManager& scenes, int count);

/// Adds "GameOver", the result scene with the success and failure panels.
void addGameOverScene(SceneManager& scenes);

} // namespace hr
