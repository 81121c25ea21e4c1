#include "content/scenes/GameOverScene.h"

#include "content/scenes/RegionLook.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettings.h"
#include "game/screens/FailurePanel.h"
#include "game/screens/GameOver.h"
#include "game/screens/SuccessPanel.h"

namespace hr {
namespace {

template <class Panel>
Panel& addResultPanel(Node& canvas, const char* name, const char* title, Color titleColor, Text*& timeText,
                      Text*& positionText) {
    Image& backdrop = addImage(canvas, name, {{0.5f, 0.5f}, {1100, 620}}, kPanelBackColor);
    Node& panel = backdrop.node();
    addLabel(panel, "Title", {{0.5f, 1}, {1000, 120}, {0, -40}, {0.5f, 1}}, title, 90, TextAlignment::MiddleCenter,
             titleColor);
    positionText = &addLabel(panel, "PositionText", {{0.5f, 0.5f}, {1000, 90}, {0, 40}}, "", 60);
    timeText = &addLabel(panel, "TimeText", {{0.5f, 0.5f}, {1000, 90}, {0, -60}}, "", 60);
    auto& result = panel.addComponent<Panel>();
    panel.setActive(false);
    return result;
}

void buildGameOverScene(Scene& scene) {
    addEnvironment(scene, regionLook(1));
    Camera& camera = scene.createRoot("GameOverCamera").addComponent<Camera>(); // shows the sky behind the panels
    Node& canvas = addCanvas(scene.createRoot("ResultScreens"), "Canvas", 10);
    Text* time = nullptr;
    Text* position = nullptr;
    auto& success = addResultPanel<SuccessPanel>(canvas, "SuccessPanel", "LEVEL COMPLETE", {0.3f, 1, 0.5f, 1}, time,
                                                 position);
    success.timeText = time;
    success.PositionText = position;
    auto& failure = addResultPanel<FailurePanel>(canvas, "FailurePanel", "LEVEL FAILED", {1, 0.35f, 0.35f, 1}, time,
                                                 position);
    failure.timeText = time;
    failure.positionText = position;
    auto& gameOver = scene.createRoot("GameOver").addComponent<GameOver>();
    gameOver.gameOverCamera = &camera;
    gameOver.successPanel = &success;
    gameOver.failurePanel = &failure;
    gameOver.rewards = sceneCatalogue().levelRewards;
}

} // namespace

void addGameOverScene(SceneManager& scenes) {
    scenes.addToBuildList("GameOver", [](Scene& scene) { buildGameOverScene(scene); });
}

} // namespace hr
