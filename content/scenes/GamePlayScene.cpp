#include "content/scenes/GamePlayScene.h"

#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DefaultCatalogue.h"
#include "game/data/GameManager.h"
#include "game/race/GamePlayManager.h"
#include "game/race/HUDManager.h"
#include "game/screens/FailurePanel.h"
#include "game/screens/GameOver.h"
#include "game/screens/GamePlayUiManager.h"
#include "game/screens/ObjectivePanel.h"
#include "game/screens/PausePanel.h"
#include "game/screens/SuccessPanel.h"

#include <fmt/format.h>

namespace hr {
namespace {

constexpr Color kPanelBack{0.03f, 0.05f, 0.12f, 0.88f};
constexpr Color kAccent{0.10f, 0.75f, 1.00f, 1};
constexpr Color kOkButton{0.10f, 0.55f, 0.85f, 0.95f};

struct RegionLook {
    Color skyTop, skyHorizon, fog;
    float fogDensity;
    Color sun;
};

// Night harbour, violet dusk and a cold dawn.
const RegionLook kRegions[] = {
    {{0.01f, 0.02f, 0.08f, 1}, {0.05f, 0.10f, 0.25f, 1}, {0.04f, 0.07f, 0.16f, 1}, 0.0030f, {0.7f, 0.8f, 1.0f, 1}},
    {{0.05f, 0.01f, 0.10f, 1}, {0.35f, 0.10f, 0.35f, 1}, {0.20f, 0.06f, 0.22f, 1}, 0.0035f, {1.0f, 0.7f, 0.8f, 1}},
    {{0.02f, 0.06f, 0.12f, 1}, {0.45f, 0.55f, 0.65f, 1}, {0.30f, 0.38f, 0.46f, 1}, 0.0025f, {1.0f, 0.95f, 0.85f, 1}},
};

const GameSettings& catalogue() {
    if (GameManager::Instance) return GameManager::Instance->GameSettings();
    static const GameSettings fallback = defaultCatalogue();
    return fallback;
}

void addEnvironment(Scene& scene, const RegionLook& look) {
    Node& node = scene.createRoot("Environment");
    auto& environment = node.addComponent<Environment>();
    environment.skyTopColor = look.skyTop;
    environment.skyHorizonColor = look.skyHorizon;
    environment.fogColor = look.fog;
    environment.fogDensity = look.fogDensity;
    Node& sun = scene.createRoot("Sun");
    sun.setRotation(fromEuler(50, 30, 0));
    sun.addComponent<Light>().color = look.sun;
}

PostEffects& addPostProcessing(Scene& scene) {
    auto& effects = scene.createRoot("PostProcessingVolume").addComponent<PostEffects>();
    effects.bloom = BloomEffect{false, 1.2f, 0.9f};
    effects.motionBlur = MotionBlurEffect{false, 0.35f};
    return effects;
}

// Panel → content → box holding the statement and the OK button, inactive until the cut-scene ends.
ObjectivePanel& addObjectivePanel(Node& canvas) {
    Image& backdrop = addImage(canvas, "ObjectivePanel", {{0.5f, 0.5f}, {1920, 1080}}, {0, 0, 0, 0.45f});
    Node& panel = backdrop.node();
    Node& content = addImage(panel, "Content", {{0.5f, 0.5f}, {1000, 460}}, kPanelBack).node();
    Node& box = addStretchedBox(content, "Box");
    addLabel(box, "Title", {{0.5f, 1}, {900, 90}, {0, -30}, {0.5f, 1}}, "OBJECTIVE", 60, TextAlignment::MiddleCenter,
             kAccent);
    addLabel(box, "ObjectiveText-Text", {{0.5f, 0.5f}, {900, 160}, {0, 20}}, "", 44);
    addButton(box, "Ok-Button", {{0.5f, 0}, {300, 100}, {0, 40}, {0.5f, 0}}, "OK", kOkButton);
    auto& objective = panel.addComponent<ObjectivePanel>();
    panel.setActive(false);
    return objective;
}

PausePanel& addPausePanel(Node& canvas) {
    Image& backdrop = addImage(canvas, "PausePanel", {{0.5f, 0.5f}, {1920, 1080}}, {0, 0, 0, 0.55f});
    Node& panel = backdrop.node();
    addLabel(panel, "Title", {{0.5f, 0.5f}, {800, 120}, {0, 220}}, "PAUSED", 80, TextAlignment::MiddleCenter, kAccent);
    auto& pause = panel.addComponent<PausePanel>();
    pause.ResumeBtn = &addButton(panel, "ResumeBtn", {{0.5f, 0.5f}, {420, 110}, {0, 60}}, "RESUME", kOkButton);
    pause.RestartBtn = &addButton(panel, "RestartBtn", {{0.5f, 0.5f}, {420, 110}, {0, -70}}, "RESTART", kOkButton);
    pause.HomeBtn = &addButton(panel, "HomeBtn", {{0.5f, 0.5f}, {420, 110}, {0, -200}}, "HOME", kOkButton);
    panel.setActive(false);
    return pause;
}

void buildGamePlayScene(Scene& scene, int region) {
    addEnvironment(scene, kRegions[(region - 1) % 3]);
    PostEffects& effects = addPostProcessing(scene);

    Node& canvas = addCanvas(scene.createRoot("RaceScreens"), "Canvas", 10);
    Text& countdown = addLabel(canvas, "CountDownText", {{0.5f, 0.5f}, {900, 300}, {0, 120}}, "", 200,
                               TextAlignment::MiddleCenter, {1, 0.85f, 0.2f, 1});
    Text& info = addLabel(canvas, "InfoText", {{0.5f, 1}, {1000, 80}, {0, -120}, {0.5f, 1}}, "", 52,
                          TextAlignment::MiddleCenter, {1, 0.3f, 0.3f, 1});
    ObjectivePanel& objective = addObjectivePanel(canvas);
    PausePanel& pause = addPausePanel(canvas);

    Node& managers = scene.createRoot("GamePlayManager");
    auto& manager = managers.addComponent<GamePlayManager>();
    manager.v = &effects;
    manager.levelRewards = catalogue().levelRewards;
    managers.addComponent<HUDManager>().infoText = &info;
    auto& screens = managers.addComponent<GamePlayUiManager>();
    screens.countDownText = &countdown;
    screens.objectivePanel = &objective;
    screens.pausePanel = &pause;
}

template <class Panel>
Panel& addResultPanel(Node& canvas, const char* name, const char* title, Color titleColor, Text*& timeText,
                      Text*& positionText) {
    Image& backdrop = addImage(canvas, name, {{0.5f, 0.5f}, {1100, 620}}, kPanelBack);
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
    addEnvironment(scene, kRegions[0]);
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
    gameOver.rewards = catalogue().levelRewards;
}

} // namespace

void addGamePlayScenes(SceneManager& scenes, int count) {
    for (int region = 1; region <= count; ++region) {
        scenes.addToBuildList(fmt::format("GamePlay_Region_{}", region),
                              [region](Scene& scene) { buildGamePlayScene(scene, region); });
    }
}

void addGameOverScene(SceneManager& scenes) {
    scenes.addToBuildList("GameOver", [](Scene& scene) { buildGameOverScene(scene); });
}

} // namespace hr
