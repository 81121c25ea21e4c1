/*
 * Builds an engine that is given only the seed, adds the content and the ads service, and loads
 * the AdsShowcase scene before any application exists. A window then plays that loaded scene; when
 * headless is asked for, or the window does not open, a plain Application plays it on the same
 * engine.
 */
#include "AdsCommand.h"

#include "content/Content.h"
#include "content/scenes/ControllerScene.h"
#include "content/art/FontLookup.h"
#include "engine/app/Application.h"
#include "engine/app/sdl/WindowedApplication.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <memory>

namespace hr {

int runAdsShowcase(const AdsShowcaseOptions& options) {
    EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    Engine engine(engineOptions);
    registerContent(engine, std::make_shared<ControllerSceneSettings>());
    createGameManager(engine);
    if (!startAdsService(engine, options.adsMode)) return 1;
    if (!engine.scenes().loadNow("AdsShowcase")) return 1;
    // With no script and maxFrames at -1, a headless run gets 600 frames; a window, a script or a
    // limit of 0 or more keeps maxFrames as given.
    const long frames = options.script.empty() && options.maxFrames < 0 && options.headless ? 600 : options.maxFrames;
    if (!options.headless) {
        WindowOptions window;
        window.fonts = findUiFonts();
        window.script = options.script;
        window.maxFrames = frames;
        WindowedApplication app(engine, window);
        if (app.open()) return app.run();
        Log::warn("No window could be opened here; showing the ads headless instead");
    }
    AppOptions app;
    app.script = options.script;
    app.maxFrames = frames;
    return Application(engine, app).run();
}

} // namespace hr
