#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/art/FontLookup.h"
#include "content/scenes/ControllerScene.h"
#include "engine/app/sdl/WindowedApplication.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/Picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hr {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A few seconds of the first level's race in a real window (SDL's offscreen driver where there is no display).
TEST(RaceRenderTest, ARaceDrawsTheTrackTheShipsAndTheHud) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    registerContent(engine, std::make_shared<ControllerSceneSettings>());
    createGameManager(engine);
    RaceSession session(engine, RaceSetup{1, 1, 1, true, true});
    ASSERT_TRUE(session.start());
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.sound = false;
    options.fonts = findUiFonts();
    options.renderQuality = kBestQuality;
    options.beforeFrame = [&session](float seconds) { session.beforeFrame(seconds); };
    options.afterFrame = [&session] { session.afterFrame(); };
    WindowedApplication app(engine, options);
    if (!app.open()) GTEST_SKIP() << "no window with OpenGL 3.3 can be opened here";
    for (int i = 0; i < 60 * 12; ++i) app.runFrame(1.0f / 60); // past the cut-scene and the countdown

    // The window's back buffer is swapped away after each frame, so the last one is drawn again.
    Picture frame;
    app.renderer()->render(kWidth, kHeight);
    ASSERT_TRUE(app.renderer()->readFrame(frame.rgba, frame.width, frame.height));
    EXPECT_GT(frame.distinctColors(), 2000) << "a race is far more than a few flat colours";
    // The race clock sits at the top in the middle: white digits on the dark sky.
    const int lit = frame.count(frame.width * 2 / 5, frame.height * 80 / 100, frame.width * 3 / 5,
                                frame.height * 92 / 100, [](Picture::Pixel p) { return p.brightest() > 200; });
    EXPECT_GT(lit, 40) << "the clock's text region is empty";
}

} // namespace
} // namespace hr
