// Game controllers through SDL's own virtual joystick: hot-plugging, a race on the real scenes and
// the menus from the first start, each driven by a pad SDL believes is plugged in.
#include "content/GameFixture.h"
#include "content/PadAloneScript.h"
#include "content/RaceSession.h"
#include "engine/app/Application.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/sdl/SdlGamepad.h"
#include "engine/input/PadDevice.h"
#include "engine/input/Input.h"
#include "game/controls/CameraViews.h"
#include "game/data/GameServices.h"
#include "game/options/GameOptions.h"
#include "game/options/KeyboardAction.h"
#include "game/race/GamePlayManager.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"
#include "game/vehicles/RacerCamera.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace hr {
namespace {

constexpr float kFrame = 1.0f / 60;

// A controller SDL reports like any other, whose buttons and axes the test moves; unplugged when
// the test ends, unless it was already.
class VirtualPad {
public:
    VirtualPad() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
        if (joystick_) id_ = SDL_JoystickInstanceID(joystick_);
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton which, bool down) { SDL_JoystickSetVirtualButton(joystick_, which, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis which, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, which, value); }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // Device indices shift as pads come and go; the instance id stays.
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == id_) SDL_JoystickDetachVirtual(index);
        }
    }

private:
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

// SDL's events into the engine's pads, as the window's event pump hands them on.
void pump(SdlGamepad& gamepad) {
    SDL_JoystickUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) gamepad.handle(event);
}

// Keeps SDL's controller subsystem up while the pad lives; each test's SdlGamepad hears the pad
// arrive at its first pump.
struct ControllerSubsystem {
    ControllerSubsystem() { ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
    ~ControllerSubsystem() {
        if (ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool ready = false;
};

class PadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!subsystem.ready || !pad.plugged()) GTEST_SKIP() << "no virtual joystick here: " << SDL_GetError();
    }
    ControllerSubsystem subsystem;
    VirtualPad pad;
};

class SdlPadTest : public PadFixture {
protected:
    void SetUp() override {
        PadFixture::SetUp();
        pump(gamepad);
    }
    Input input;
    SdlGamepad gamepad{input.pads()};
};

TEST_F(SdlPadTest, ButtonsStickAndTriggersArriveByTheEnginesNamesAndUnpluggingLetsGo) {
    pad.button(SDL_CONTROLLER_BUTTON_Y, true);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768); // SDL's stick y grows downwards
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pump(gamepad);
    const Gamepads& pads = input.pads();
    EXPECT_TRUE(pads.pressed(PadButton::Y));
    EXPECT_TRUE(pads.held(PadButton::DpadLeft));
    EXPECT_TRUE(pads.held(PadButton::StickUp));
    EXPECT_FALSE(pads.held(PadButton::StickDown));
    EXPECT_TRUE(pads.held(PadButton::RightTrigger));
    input.endFrame();

    VirtualPad second;
    ASSERT_TRUE(second.plugged());
    pump(gamepad);
    second.button(SDL_CONTROLLER_BUTTON_A, true);
    pump(gamepad);
    pad.unplug();
    pump(gamepad);
    EXPECT_FALSE(pads.held(PadButton::Y)) << "the unplugged pad let go of what it held";
    EXPECT_FALSE(pads.held(PadButton::RightTrigger));
    EXPECT_TRUE(pads.held(PadButton::A)) << "the other pad still holds its button";
    second.unplug();
    pump(gamepad);
    EXPECT_FALSE(pads.held(PadButton::A));
}

// A race of region 1, level 2 flown with the pad alone: the right trigger accelerates, the stick
// steers, Y steps the camera view, Start pauses and resumes. Accelerate sits on another key, which
// the pad does not mind, and the key it left (W) is never pressed by the pad.
class SdlPadRaceTest : public PadFixture {
protected:
    SdlPadRaceTest() : session(engine, RaceSetup{1, 2, 6, false, true}) {
        engine.platform().setScreenSize(1920, 1080);
        auto controller = std::make_shared<ControllerSceneSettings>();
        controller->contentDir = contentDirectory();
        registerContent(engine, controller);
        createGameManager(engine);
        createSoundManager(engine);
        createGameServices(engine);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            pump(racePad);
            session.frame(kFrame);
        }
    }
    bool runUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most && !done(); ++i) frames(1);
        return done();
    }
    void press(SDL_GameControllerButton button) {
        pad.button(button, true);
        frames(1);
        pad.button(button, false);
        frames(1);
    }
    bool paused() {
        const Node* panel = engine.scenes().findPath("PausePanel");
        return panel && panel->activeInHierarchy();
    }
    RaceShip& ship() { return *Player::Instance->node().getComponent<RaceShip>(); }

    Engine engine;
    RaceSession session;
    SdlGamepad racePad{engine.input().pads()};
};

TEST_F(SdlPadRaceTest, ThePadFliesTheRaceThroughTheBoundActions) {
    ASSERT_TRUE(session.start());
    ASSERT_EQ(GameOptions::instance->keys.rebind(kAccelerate, "I"), RebindResult::Done);
    ASSERT_TRUE(runUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->GamePlayBegun(); }, 60 * 30));

    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    frames(60 * 2);
    EXPECT_GT(Player::Instance->Speed(), 10);
    EXPECT_FALSE(engine.input().key("W"));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    frames(2);
    EXPECT_EQ(ship().h, -1);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    frames(2);
    EXPECT_EQ(ship().h, 0);

    const auto* views = RacerCamera::Instance->node().getComponent<CameraViews>();
    ASSERT_NE(views, nullptr);
    press(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_EQ(views->current(), 1u);

    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(paused());
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(paused());

    pad.unplug(); // with the trigger still held
    frames(2);
    EXPECT_FALSE(ship().accelerating) << "an unplugged pad accelerates no more";
}

// The first start with a pad only: the d-pad shows the focus on the consent question, A answers,
// the focus moves on to the main menu's START RACE, which opens the garage, and B goes back.
class SdlPadMenuTest : public PadFixture {
protected:
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            pump(menuPad);
            game.frames(1);
        }
    }
    bool runUntil(const std::function<bool()>& done, int most = 60 * 15) {
        for (int i = 0; i < most && !done(); ++i) frames(1);
        return done();
    }
    void press(SDL_GameControllerButton button) {
        pad.button(button, true);
        frames(1);
        pad.button(button, false);
        frames(2);
    }
    std::string focused() {
        const Node* node = game.engine().ui().focus().shown();
        return node ? node->name() : "<hidden>";
    }

    testing::TempDir temp;
    testing::Game game{temp.path / "settings.db"};
    SdlGamepad menuPad{game.engine().input().pads()};
};

TEST_F(SdlPadMenuTest, FromTheConsentQuestionToTheGarageAndBack) {
    game.open("Consent");
    ASSERT_TRUE(runUntil([&] { return game.active("TermsPanel/Question/AcceptButton"); }));
    frames(2);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "AcceptButton") << "the first press shows the focus where it starts";
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "DeclineButton");
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(game.settings().getInt("userConsent", -1), 1);

    ASSERT_TRUE(runUntil([&] { return game.scene() == "MainMenu" && game.active("MainMenuPanel/StartRaceButton"); }, 60 * 15));
    ASSERT_FALSE(game.active("AdOverlay")) << "no ad fills in this run";
    frames(3);
    EXPECT_EQ(focused(), "StartRaceButton") << "the focus stays shown and goes to the new screen's main button";
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(runUntil([&] { return game.active("VehicleSelectionPanel"); }, 60));
    frames(3);
    EXPECT_EQ(focused(), "BuyWithCashButton") << "the garage's main action for a ship still locked";
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(runUntil([&] { return game.active("MainMenuPanel/StartRaceButton"); }, 60));
    EXPECT_FALSE(game.active("VehicleSelectionPanel"));
}

// A script's pad commands played on the virtual controller: each change is set on it and SDL's
// events are taken at once, so a press and release within one frame arrive as SDL reports them.
// The stick's directions and the triggers, which the engine also names as buttons, push the axis.
class VirtualPadDevice : public PadDevice {
public:
    VirtualPadDevice(VirtualPad& pad, SdlGamepad& gamepad) : pad_(pad), gamepad_(gamepad) {}

    bool setButton(int, std::string_view name, bool down) override {
        struct Named {
            std::string_view name;
            SDL_GameControllerButton button;
        };
        static constexpr Named kButtons[] = {
            {"A", SDL_CONTROLLER_BUTTON_A}, {"B", SDL_CONTROLLER_BUTTON_B}, {"X", SDL_CONTROLLER_BUTTON_X},
            {"Y", SDL_CONTROLLER_BUTTON_Y}, {"Back", SDL_CONTROLLER_BUTTON_BACK}, {"Start", SDL_CONTROLLER_BUTTON_START},
            {"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
            {"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP}, {"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
            {"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
        for (const Named& each : kButtons) {
            if (equalsIgnoringCase(each.name, name)) {
                pad_.button(each.button, down);
                return taken();
            }
        }
        struct Pushed {
            std::string_view name;
            std::string_view axis;
            float value;
        };
        static constexpr Pushed kPushes[] = {{"StickLeft", "LeftX", -1},  {"StickRight", "LeftX", 1},
                                             {"StickDown", "LeftY", -1},  {"StickUp", "LeftY", 1},
                                             {"LeftTrigger", "LeftTrigger", 1}, {"RightTrigger", "RightTrigger", 1}};
        for (const Pushed& each : kPushes) {
            if (equalsIgnoringCase(each.name, name)) return setAxis(0, each.axis, down ? each.value : 0);
        }
        return false;
    }
    bool setAxis(int, std::string_view name, float value) override {
        const auto raw = static_cast<Sint16>(value * SDL_JOYSTICK_AXIS_MAX);
        if (equalsIgnoringCase(name, "LeftX")) pad_.axis(SDL_CONTROLLER_AXIS_LEFTX, raw);
        else if (equalsIgnoringCase(name, "LeftY")) pad_.axis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-raw)); // SDL's y grows downwards
        else if (equalsIgnoringCase(name, "LeftTrigger")) pad_.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, raw);
        else if (equalsIgnoringCase(name, "RightTrigger")) pad_.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, raw);
        else return false;
        return taken();
    }
    void remove(int) override {
        pad_.unplug();
        pump(gamepad_);
    }

private:
    bool taken() {
        pump(gamepad_);
        return true;
    }

    VirtualPad& pad_;
    SdlGamepad& gamepad_;
};

// The same automation script that plays a first start with the pad alone on the engine's pads,
// here played on a controller SDL believes is plugged in.
class SdlPadScriptTest : public PadFixture {
protected:
    testing::TempDir temp;
    testing::Game game{temp.path / "settings.db"};
    SdlGamepad gamepad{game.engine().input().pads()};
};

TEST_F(SdlPadScriptTest, AScriptPlaysAFirstStartToTheSecondRaceOnTheVirtualController) {
    game.open("Consent");
    pump(gamepad); // the controller arrives
    const std::filesystem::path file = temp.path / "pad.script";
    std::ofstream(file) << testing::kPadAlone;
    AppOptions options;
    options.script = file;
    Application app(game.engine(), options);
    VirtualPadDevice device(pad, gamepad);
    app.script()->setPadDevice(&device);
    EXPECT_EQ(app.run(), 0) << app.script()->failure();
}

} // namespace
} // namespace hr
