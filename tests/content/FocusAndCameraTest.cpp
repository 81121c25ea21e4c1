// The menus played from the keyboard and the pad by an automation script, and the race's camera
// button, on the real scenes.
#include "GameFixture.h"
#include "PadAloneScript.h"

#include "content/RaceSession.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "game/controls/CameraViews.h"
#include "game/race/GamePlayManager.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RacerCamera.h"

#include <functional>

namespace hr {
namespace {

using testing::Game;
using testing::play;
using testing::TempDir;

// A first start without a mouse: the consent question answered with the arrows and Enter, the
// settings reached and changed from the main menu, a key bound with Enter and the arrows (which
// then move no focus), Escape and the pad's B as the screens' BACK.
constexpr const char* kKeyboardAndPad = R"(
wait active TermsPanel/Question/AcceptButton true 5
frames 2
expect focus none
key down Right
frames 1
key up Right
frames 1
expect focus TermsPanel/Question/AcceptButton
key down Right
frames 1
key up Right
key down Left
frames 1
key up Left
key down Return
frames 1
key up Return
frames 1
expect setting userConsent 1
wait scene MainMenu 15
wait active MainMenuPanel/StartRaceButton true 1
frames 3
expect focus MainMenuPanel/StartRaceButton
pad press DpadDown
frames 1
expect focus MainMenuPanel/DailyRewardButton
pad press DpadRight
frames 1
expect focus MainMenuPanel/RateUsButton
pad press DpadDown
frames 1
expect focus MainMenuPanel/Privacy/PrivacyButton
pad press DpadDown
frames 1
expect focus MainMenuPanel/SettingsButton
pad press A
wait active SettingsPanel true 1
frames 2
expect focus SettingsPanel/MusicVolumeDown
key down Return
frames 1
key up Return
frames 1
expect setting OptionMusicVolume 90
key down Right
frames 1
key up Right
key down Right
frames 1
key up Right
frames 1
expect focus SettingsPanel/SteerLeftKeyButton
key down Return
frames 1
key up Return
frames 1
expect text SettingsPanel/SteerLeftKeyButton/Text "..."
key down Up
frames 1
key up Up
frames 1
expect setting KeyBinding_SteerLeft Up
expect focus SettingsPanel/SteerLeftKeyButton
key down Escape
frames 1
key up Escape
frames 2
expect active SettingsPanel false
expect focus MainMenuPanel/StartRaceButton
pad press A
wait active VehicleSelectionPanel true 1
frames 3
pad press B
wait active MainMenuPanel/StartRaceButton true 1
pointer down 10 10
pointer up 10 10
frames 1
expect focus none
)";

TEST(FocusAndCameraTest, AFirstStartPlayedWithTheKeyboardAndThePad) {
    TempDir temp;
    Game game(temp.path / "settings.db");
    game.open("Consent");
    std::string failure;
    EXPECT_EQ(play(game, kKeyboardAndPad, failure), 0) << failure;
}


TEST(FocusAndCameraTest, AFirstStartToTheSecondRacePlayedWithThePadAlone) {
    TempDir temp;
    Game game(temp.path / "settings.db");
    game.open("Consent");
    std::string failure;
    EXPECT_EQ(play(game, testing::kPadAlone, failure), 0) << failure;
}

// The camera button, its key C and the pad's Y step the chase camera through its views, the
// environment camera always on the ship camera's line of sight, nearer the ship.
TEST(FocusAndCameraTest, TheCameraButtonStepsThroughTheViews) {
    Engine engine;
    RaceSession session(engine, {1, 1, 1, false, true});
    auto controller = std::make_shared<ControllerSceneSettings>();
    controller->contentDir = contentDirectory();
    registerContent(engine, controller);
    createGameManager(engine);
    createSoundManager(engine);
    createGameServices(engine);
    ASSERT_TRUE(session.start());
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) session.frame(1.0f / 60);
    };
    for (int i = 0; i < 60 * 60 && !(GamePlayManager::Instance && GamePlayManager::Instance->GamePlayBegun()); ++i) frames(1);
    ASSERT_TRUE(RacerCamera::Instance);
    Node& rig = RacerCamera::Instance->node();
    const auto* views = rig.getComponent<CameraViews>();
    ASSERT_NE(views, nullptr);
    ASSERT_EQ(views->views.size(), 3u);
    Node* button = engine.scenes().findPath("Camera-Button");
    ASSERT_NE(button, nullptr);

    const std::function<void()> presses[] = {
        [&] { ASSERT_TRUE(engine.ui().click(*button)); },
        [&] {
            engine.input().setKey("C", true);
            frames(1);
            engine.input().setKey("C", false);
        },
        [&] {
            engine.input().pads().setButton(0, PadButton::Y, true);
            engine.input().pads().setButton(0, PadButton::Y, false);
        },
    };
    const std::size_t expected[] = {1, 2, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        presses[i]();
        frames(1);
        ASSERT_EQ(views->current(), expected[i]) << i;
        const Vec3 ship = rig.findChild("VehicleCamera")->localPosition();
        const Vec3 world = rig.findChild("EnvironmentCamera")->localPosition();
        EXPECT_EQ(ship, views->views[expected[i]].offset) << i;
        const Vec3 sight = rig.findChild("VehicleCamera")->localRotation() * Vec3::forward();
        EXPECT_NEAR(length(cross(world - ship, sight)), 0, 1e-3f) << "on the line of sight, view " << i;
        EXPECT_GT(dot(world - ship, sight), 0.5f) << "nearer the ship, view " << i;
    }
}

} // namespace
} // namespace hr
