#pragma once

namespace hr {

class SceneManager;

/// Adds "GameOver", the result scene with the success and failure panels.
void addGameOverScene(SceneManager& scenes);

} // namespace hr
