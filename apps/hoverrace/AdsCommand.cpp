#include "AdsCommand.h"

#include "content/Content.h"
#include "content/scenes/ControllerScene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"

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
    AppOptions app;
    app.script = options.script;
    app.maxFrames = options.script.empty() && options.maxFrames < 0 ? 600 : options.maxFrames;
    return Application(engine, app).run();
}

} // namespace hr
