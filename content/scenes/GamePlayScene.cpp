#include "content/scenes/GamePlayScene.h"

#include "content/scenes/PausePanelBuild.h"
#include "content/scenes/RegionLook.h"
#include "content/scenes/TutorialBuild.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/PostEffects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameServices.h"
#include "game/data/GameSettings.h"
#include "game/race/GamePlayManager.h"
#include "game/race/HUDManager.h"
#include "game/replay/GhostRacer.h"
#include "game/replay/GhostRecorder.h"
#include "game/screens/GamePlayUiManager.h"
#include "game/screens/ObjectivePanel.h"
#include "game/screens/PausePanel.h"
#include "game/screens/RacePauser.h"

#include <fmt/format.h>

namespace hr {
namespace {

PostEffects& addPostProcessing(Scene& scene) {
    auto& effects = scene.createRoot("PostProcessingVolume").addComponent<PostEffects>();
    effects.bloom = BloomEffect{false, 1.2f, 0.9f};
    effects.motionBlur = MotionBlurEffect{false, 0.35f};
    return effects;
}

// Panel → content → box holding the statement and the OK button, inactive until the cut-scene ends.
// The box sits low enough to leave the tutorial's prompt, under the notice line, clear.
ObjectivePanel& addObjectivePanel(Node& canvas) {
    Image& backdrop = addImage(canvas, "ObjectivePanel", {}, {0, 0, 0, 0.45f});
    backdrop.node().getComponent<RectTransform>()->fillParent(); // dims the whole window, whatever its shape
    Node& panel = backdrop.node();
    Node& content = addPanel(panel, "Content", {{0.5f, 0.5f}, {1000, 400}, {0, -40}});
    Node& box = addStretchedBox(content, "Box");
    addLabel(box, "Title", {{0.5f, 1}, {900, 80}, {0, -24}, {0.5f, 1}}, "OBJECTIVE", 60, TextAlignment::MiddleCenter,
             kPanelAccentColor);
    Text& statement = addLabel(box, "ObjectiveText-Text", {{0.5f, 0.5f}, {900, 140}, {0, 10}}, "", 44);
    statement.wordWrap = true;
    Button& ok = addButton(box, "Ok-Button", {{0.5f, 0}, {300, 96}, {0, 36}, {0.5f, 0}}, "OK", kPanelButtonColor);
    auto& objective = panel.addComponent<ObjectivePanel>();
    objective.objectiveText = &statement; // the panel's frame comes first among its children
    objective.okButton = &ok;
    panel.setActive(false);
    return objective;
}

void buildGamePlayScene(Scene& scene, int region) {
    addEnvironment(scene, regionLook(region));
    PostEffects& effects = addPostProcessing(scene);

    Node& canvas = addCanvas(scene.createRoot("RaceScreens"), "Canvas", 10);
    // The countdown in the middle; the notice line in the row under the race clock's.
    Text& countdown = addLabel(canvas, "CountDownText", {{0.5f, 0.5f}, {900, 120}, {0, 100}}, "", 96,
                               TextAlignment::MiddleCenter, {1, 0.69f, 0.125f, 1});
    countdown.shadowColor = kTextShadowColor;
    Text& info = addLabel(canvas, "InfoText", {{0.5f, 1}, {1000, 80}, {0, -168}, {0.5f, 1}}, "", 56,
                          TextAlignment::MiddleCenter, kWarningColor);
    info.shadowColor = kTextShadowColor;
    addTutorial(canvas); // first, so the panels that open over the race cover its prompts
    ObjectivePanel& objective = addObjectivePanel(canvas);
    PausePanel& pause = addPausePanel(canvas);

    Node& managers = scene.createRoot("GamePlayManager");
    auto& manager = managers.addComponent<GamePlayManager>();
    manager.v = &effects;
    manager.levelRewards = sceneCatalogue().levelRewards;
    // A banner would cover the controls at the bottom of the screen: none while racing.
    manager.onGamePlayBegun.add(manager, [] {
        if (GameServices* services = GameServices::instance.get(); services && services->adsManager) {
            services->adsManager->HideBanner();
        }
    });
    managers.addComponent<HUDManager>().infoText = &info;
    auto& screens = managers.addComponent<GamePlayUiManager>();
    screens.countDownText = &countdown;
    screens.objectivePanel = &objective;
    screens.pausePanel = &pause;
    managers.addComponent<RacePauser>();

    Node& ghost = scene.createRoot("BestRun");
    ghost.addComponent<GhostRecorder>().raced = &ghost.addComponent<GhostRacer>();
}

} // namespace

void addGamePlayScenes(SceneManager& scenes, int count) {
    for (int region = 1; region <= count; ++region) {
        scenes.addToBuildList(fmt::format("GamePlay_Region_{}", region),
                              [region](Scene& scene) { buildGamePlayScene(scene, region); });
    }
}

} // namespace hr
