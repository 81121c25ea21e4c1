#include "content/scenes/GameOverScene.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/OfferPanels.h"
#include "content/scenes/RegionLook.h"
#include "content/scenes/ResultPanels.h"
#include "content/scenes/RewardPanels.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameSettings.h"
#include "game/data/VirtualCurrency.h"
#include "game/screens/DoubleYourRewardPanel.h"
#include "game/screens/FailurePanel.h"
#include "game/screens/GameOver.h"
#include "game/screens/RewardPanel.h"
#include "game/screens/RewardedVideoAdNotAvailablePanel.h"
#include "game/screens/SuccessPanel.h"

namespace hr {
namespace {

// The balances in the top-right corner, in the band above the result boxes (which start 80 units
// down), kept current by the scene's wallet; added after the panels so it is drawn over them.
void addWallet(Scene& scene, Node& canvas) {
    Image& strip = addImage(canvas, "Balances", {{1, 1}, {620, 64}, {-48, -8}, {1, 1}}, kPanelBackColor);
    strip.sprite = "Rounded";
    strip.raycastTarget = false;
    auto& wallet = scene.createRoot("VirtualCurrency").addComponent<VirtualCurrency>();
    // Caption to the left of x, balance to the right of it.
    auto addBalance = [&strip](const char* name, const char* caption, float x) {
        addLabel(strip.node(), std::string(name) + "Caption", {{0.5f, 0.5f}, {110, 64}, {x, 0}, {1, 0.5f}}, caption,
                 28, TextAlignment::MiddleRight, neon::kTextMuted);
        return &addLabel(strip.node(), name, {{0.5f, 0.5f}, {130, 64}, {x + 14, 0}, {0, 0.5f}}, "", 40,
                         TextAlignment::MiddleLeft, neon::kAmber);
    };
    wallet.CashCurrencyText.push_back(addBalance("CashCurrencyText", "CASH", -150));
    wallet.GoldCurrencyText.push_back(addBalance("GoldCurrencyText", "GOLD", 150));
}

// One notice serves every video offer of the scene; the double-reward step asks it to open the
// complete-unlock offer on OK.
RewardedVideoAdNotAvailablePanel& wireSuccessFlow(Node& canvas, SuccessPanel& success) {
    auto& doubleReward = addDoubleYourRewardPanel(canvas);
    Button* continueButton = nullptr;
    Node& unlockEverything = addUnlockEverythingPanel(canvas, continueButton);
    // Declined over the double-reward step, the offer gives way to that step's own buttons;
    // declined after "next", it goes on to the next race.
    continueButton->onClick->add(success, [&success, &doubleReward, &unlockEverything] {
        unlockEverything.setActive(false);
        if (!doubleReward.node().activeInHierarchy()) success.StartGamePlay();
    });
    Button* proceed = nullptr;
    Button* change = nullptr;
    success.selectRecomendedVehiclePanel = &addRecommendedShipPanel(canvas, proceed, change);
    success.proceedAnywayButton = proceed;
    success.changeVehicleButton = change;
    auto& reward = addRewardPanel(canvas);
    auto& notAvailable = addVideoNotAvailablePanel(canvas, "AdNotAvailablePanel", &unlockEverything);
    success.doubleYourRewardPanel = &doubleReward;
    success.unlockEverythingPanel = &unlockEverything;
    success.rewardPanel = &reward;
    success.adNotAvailablePanel = &notAvailable;
    doubleReward.rewardPanel = &reward;
    doubleReward.videoNotAvailablePanel = &notAvailable;
    return notAvailable;
}

void buildGameOverScene(Scene& scene) {
    addEnvironment(scene, regionLook(1));
    Camera& camera = scene.createRoot("GameOverCamera").addComponent<Camera>(); // shows the sky behind the panels
    Node& canvas = addCanvas(scene.createRoot("ResultScreens"), "Canvas", 10);
    auto& success = addSuccessPanel(canvas);
    auto& failure = addFailurePanel(canvas);
    addWallet(scene, canvas); // over the result boxes' top corner, under the offers that open on them
    failure.adNotAvailablePanel = &wireSuccessFlow(canvas, success).node();
    auto& gameOver = scene.createRoot("GameOver").addComponent<GameOver>();
    gameOver.gameOverCamera = &camera;
    gameOver.uiCanvas = canvas.getComponent<Canvas>();
    gameOver.successPanel = &success;
    gameOver.failurePanel = &failure;
    gameOver.rewards = sceneCatalogue().levelRewards;
}

} // namespace

void addGameOverScene(SceneManager& scenes) {
    scenes.addToBuildList("GameOver", [](Scene& scene) { buildGameOverScene(scene); });
}

} // namespace hr
