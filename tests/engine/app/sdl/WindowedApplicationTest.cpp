/*
 * Runs WindowedApplication on a small real window and checks what goes in and comes out. Input
 * tests push SDL events into the queue, run a frame and read the result from the engine's input,
 * its platform and a listening component. Run tests write a script or set a limit, call run, and
 * check the exit code, the frame count and the pictures. The fixture's engine outlives each
 * window, so several windows can follow each other in one test. Where no window can be opened, the
 * tests that need one skip.
 */
#include "engine/app/sdl/WindowedApplication.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace hr {
namespace {

// Hears the pause and focus notifications a frame delivers, and where pointers went down.
struct Notifications : Component {
    std::vector<bool> paused;
    std::vector<bool> focused;
    std::vector<PointerAction> presses;
    void onAppPaused(bool value) override { paused.push_back(value); }
    void onFocusChanged(bool value) override { focused.push_back(value); }
    void onFrame() override {
        // Presses are kept in order with their positions, because the held state asked for later
        // tells neither.
        for (const PointerAction& action : engine().input().pointerActions()) {
            if (action.kind == PointerAction::Kind::Down) presses.push_back(action);
        }
    }
};

// A capital X is accepted as the separator. "12x800" has the right form and is still refused, so
// there is a least width as well.
TEST(WindowSizeTest, ParsesWidthByHeight) {
    const struct {
        const char* text;
        bool ok;
        int width, height;
    } cases[] = {{"1920x1080", true, 1920, 1080}, {"1280X720", true, 1280, 720}, {"800x", false, 0, 0}, {"x600", false, 0, 0},
                 {"12x800", false, 0, 0},       {"1280*720", false, 0, 0},       {"1280x720x2", false, 0, 0}, {"", false, 0, 0}};
    for (const auto& c : cases) {
        int width = 0, height = 0;
        EXPECT_EQ(parseWindowSize(c.text, width, height), c.ok) << c.text;
        // The outputs are compared only on success; callers should not rely on them after a
        // refusal.
        if (c.ok) {
            EXPECT_EQ(width, c.width) << c.text;
            EXPECT_EQ(height, c.height) << c.text;
        }
    }
}

class WindowedApplicationTest : public ::testing::Test {
protected:
    WindowedApplicationTest() { scene.createRoot("Camera").addComponent<Camera>(); }

    // A small silent window; null (and the test skips) when no window can be had here.
    WindowedApplication* open(WindowOptions options = {}) {
        // Size, vsync and sound are overwritten whatever the caller passed; the script, frame
        // limit and screenshot options go through as given.
        options.width = 320;
        options.height = 200;
        options.vsync = false;
        options.sound = false;
        // The new application is built before the assignment destroys the old one. A pointer
        // returned by an earlier open is dangling from then on.
        app = std::make_unique<WindowedApplication>(engine, options);
        if (!app->open()) return nullptr;
        return app.get();
    }

    // Any leftover from an earlier run is deleted, so a file found afterwards was written by this
    // test.
    static std::filesystem::path tempFile(const char* name) {
        const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "hoverrace-window" / name;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::remove(file);
        return file;
    }

    // Looks for the letters PNG in bytes 1 to 3 of the file. A missing file or one shorter than 8
    // bytes fails the read and gives false.
    static bool isPng(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        char magic[8] = {};
        in.read(magic, 8);
        return in && magic[1] == 'P' && magic[2] == 'N' && magic[3] == 'G';
    }

    // A failed assertion in a helper leaves just the helper: the test is marked failed but carries
    // on.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    SDL_Event windowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // The id comes from the window whose GL context is current, so a window must be open
        // before this is called.
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        event.window.event = what;
        return event;
    }

    // The order of these members matters: the scene is made from the engine, and app, declared
    // last, is destroyed first while the engine it was built on still exists.
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Window");
    std::unique_ptr<WindowedApplication> app;
};

// Sets SDL_VIDEODRIVER while it lives, and puts back what was there.
class VideoDriver {
public:
    explicit VideoDriver(const char* name) {
        // The value is copied into a string, since the pointer from getenv may not survive the
        // setenv below.
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) saved_ = old;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        // A variable that was not set before is removed again, because an empty one is not the
        // same as none.
        if (saved_) setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(WindowedApplicationTest, EventsBecomeInputAndPlatformNotifications) {
    // On a shared display the window manager and other programs' windows send events of their own
    // (focus taken away, a pointer passing by) that mix with the ones this test sends; SDL's
    // offscreen window hears only this test.
    const VideoDriver offscreen("offscreen");
    // Opened after the driver is chosen, since SDL reads the variable when its video starts.
    WindowedApplication* window = open();
    if (!window) GTEST_SKIP() << "no window can be opened here";
    Notifications& heard = scene.createRoot("Ears").addComponent<Notifications>();
    const auto key = [&](SDL_Keycode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = code;
        push(event);
    };
    key(SDLK_w, true);
    key(SDLK_LSHIFT, true);
    key(SDLK_RSHIFT, true);
    key(SDLK_LSHIFT, false);
    key(SDLK_F1, true); // a key the game does not know
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 40;
    mouse.button.y = 50;
    push(mouse);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // An arbitrary SDL finger id, to show that the engine numbers fingers itself instead of
    // passing the id on.
    finger.tfinger.fingerId = 777;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    push(finger);
    window->runFrame(1.0f / 60.0f);

    Input& input = engine.input();
    EXPECT_TRUE(input.key("W"));
    EXPECT_TRUE(input.key("Shift")) << "the right Shift still holds it";
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_TRUE(input.pointerHeld(1)) << "the first finger is pointer 1";
    // Where they went down (a real mouse on a real display may move the mouse on afterwards).
    ASSERT_EQ(heard.presses.size(), 2u);
    EXPECT_EQ(heard.presses[0].pointerId, 0);
    EXPECT_FLOAT_EQ(heard.presses[0].position.x, 40);
    EXPECT_FLOAT_EQ(heard.presses[0].position.y, 150) << "200 high, 50 down from the top";
    EXPECT_EQ(heard.presses[1].pointerId, 1);
    // SDL gives finger positions as fractions of the window: 0.25 × 320 = 80 across, and 0.25 ×
    // 200 = 50 down, which is 150 from the bottom.
    EXPECT_FLOAT_EQ(heard.presses[1].position.x, 80);
    EXPECT_FLOAT_EQ(heard.presses[1].position.y, 150);

    // A wrong size is set first, so the 320 by 200 below can only come from handling the size
    // event. The pushed event carries no size of its own.
    engine.platform().setScreenSize(10, 10);
    push(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    window->runFrame(1.0f / 60.0f);
    EXPECT_EQ(engine.platform().screenWidth(), 320);
    EXPECT_EQ(engine.platform().screenHeight(), 200);
    // Minimizing and restoring arrive in the same frame, yet both are delivered, in their order,
    // and neither counts as a focus change.
    EXPECT_EQ(heard.paused, (std::vector<bool>{true, false}));
    EXPECT_EQ(heard.focused, (std::vector<bool>{false}));
    EXPECT_FALSE(input.key("W")) << "losing focus lets go of every key";
    EXPECT_FALSE(input.pointerHeld(0));
    EXPECT_FALSE(input.pointerHeld(1));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before run starts, so the loop finds the quit waiting and ends with exit code 0.
    push(quit);
    EXPECT_EQ(window->run(), 0);
    EXPECT_TRUE(engine.platform().quitRequested());
}

// The window's event pump hands controllers to the engine's pads, not to keys, and a window that
// loses focus lets go of what the pads held.
TEST_F(WindowedApplicationTest, GameControllersReachTheEnginesPads) {
    WindowedApplication* window = open();
    if (!window) GTEST_SKIP() << "no window can be opened here";
    // Controller events are pushed directly, so no pad has to be plugged in.
    const auto button = [&](Uint8 which, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = which;
        push(event);
    };
    const auto axis = [&](Uint8 which, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = which;
        event.caxis.value = value;
        push(event);
    };
    const Gamepads& pads = engine.input().pads();
    button(SDL_CONTROLLER_BUTTON_A, true);
    // Stick and trigger values reach about 32767 either way, so 30000 is nearly full travel and
    // counts as held.
    axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000);
    window->runFrame(1.0f / 60.0f);
    EXPECT_TRUE(pads.held(PadButton::A) && pads.held(PadButton::StickLeft) && pads.held(PadButton::LeftTrigger));
    EXPECT_FALSE(engine.input().key("W") || engine.input().key("A") || engine.input().key("S"));

    // No release events are sent for the button, stick or trigger, so the loss of focus alone has
    // to clear them.
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    window->runFrame(1.0f / 60.0f);
    EXPECT_FALSE(pads.held(PadButton::A) || pads.held(PadButton::StickLeft) || pads.held(PadButton::LeftTrigger));
}

TEST_F(WindowedApplicationTest, ScriptsAndTimedScreenshotsWritePictures) {
    const std::filesystem::path scripted = tempFile("scripted.png");
    const std::filesystem::path timed = tempFile("timed.png");
    const std::filesystem::path script = tempFile("shot.txt");
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the window opens it.
    std::ofstream(script) << "frames 3\nscreenshot " << scripted.string() << "\nframes 2\n";
    WindowOptions options;
    options.script = script;
    // Time 0.0 makes the picture due from the start, and the false lets the run go on after it.
    options.screenshotAt = TimedScreenshot{0.0, timed, false};
    WindowedApplication* window = open(options);
    if (!window) GTEST_SKIP() << "no window can be opened here";
    EXPECT_EQ(window->run(), 0);
    EXPECT_EQ(window->framesRun(), 6) << "three frames, the one pictured, two more";
    EXPECT_TRUE(isPng(scripted));
    EXPECT_TRUE(isPng(timed));
}

TEST_F(WindowedApplicationTest, RunsEndOnTheirLimitsAndFailedScriptsFail) {
    const std::filesystem::path script = tempFile("fail.txt");
    // The fixture's scene is called "Window", so the expectation is bound to fail after the two
    // frames.
    std::ofstream(script) << "frames 2\nexpect scene Elsewhere\n";
    WindowOptions failing;
    failing.script = script;
    WindowedApplication* window = open(failing);
    if (!window) GTEST_SKIP() << "no window can be opened here";
    EXPECT_EQ(window->run(), 1);
    // The failed check ends the run without a frame of its own, so the count stays at 2.
    EXPECT_EQ(window->framesRun(), 2);

    WindowOptions limited;
    limited.maxFrames = 4;
    // This replaces the first window, so from here on the test goes through app and no longer
    // through the old pointer.
    ASSERT_TRUE(open(limited));
    EXPECT_EQ(app->run(), 0);
    EXPECT_EQ(app->framesRun(), 4);

    WindowOptions quitting;
    // The last value is true here: the run ends once the picture is taken, with no frame limit or
    // script to stop it.
    quitting.screenshotAt = TimedScreenshot{0.05, tempFile("quit.png"), true};
    ASSERT_TRUE(open(quitting));
    EXPECT_EQ(app->run(), 0);
    EXPECT_GT(engine.time().unscaledTime(), 0.05) << "runs until the picture is due, then stops";
}

} // namespace
} // namespace hr
