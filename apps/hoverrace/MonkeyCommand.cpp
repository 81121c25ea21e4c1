#include "MonkeyCommand.h"

#include "GameStart.h"
#include "engine/app/Monkey.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace hr {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kBadCommandLine = 2;
constexpr int kMostEventsInAFrame = 4;
constexpr int kFramesToSettle = 30;
constexpr int kAttemptsToAnswer = 20; // ten seconds of frames

using Clock = std::chrono::steady_clock;

std::string activeSceneName(Engine& engine) {
    const Scene* active = engine.scenes().activeScene();
    return active ? active->name() : "<none>";
}

std::vector<std::string> scenesToVisit(Engine& engine, const std::string& only) {
    if (!only.empty()) return {only};
    std::vector<std::string> names;
    // The index stays below the build list's size, so the name is dereferenced without a test.
    for (int i = 0; i < engine.scenes().buildListSize(); ++i) names.push_back(*engine.scenes().sceneNameAt(i));
    return names;
}

// A scene takes a click when a widget on it, if there is one, takes one.
bool takesAClick(Engine& engine) {
    const std::vector<Selectable*> widgets = engine.scenes().findComponents<Selectable>();
    const auto shown = std::find_if(widgets.begin(), widgets.end(), [](Selectable* widget) {
        return widget->interactable() && widget->isActiveAndEnabled();
    });
    if (shown == widgets.end()) return true;
    // Something may lie on top of it (a panel the monkey opened): any widget taking the click will do.
    const bool clicked = std::any_of(widgets.begin(), widgets.end(), [&](Selectable* widget) {
        return widget->isActiveAndEnabled() && engine.ui().click(widget->node());
    });
    engine.runFrames(1, kFrameTime);
    return clicked;
}

// A scene answers when frames still run and it takes a click within a few seconds: a race just
// entered flies over the grid first, with the objective panel waiting under the fly-by.
bool answers(Engine& engine) {
    for (int attempt = 0; attempt < kAttemptsToAnswer; ++attempt) {
        const long before = engine.time().frameCount();
        engine.runFrames(kFramesToSettle, kFrameTime);
        if (engine.time().frameCount() != before + kFramesToSettle || !engine.scenes().activeScene()) return false;
        if (takesAClick(engine)) return true;
    }
    return false;
}

struct SceneRun {
    long frames = 0;
    long entries = 1;
    std::uint64_t padEvents = 0;
    double longestFrameMs = 0;
};

bool enter(Engine& engine, const std::string& scene) {
    if (!engine.scenes().load(scene)) return false;
    engine.runFrames(2, kFrameTime);
    return true;
}

// Every event goes to the scene stormed: when the monkey finds its way out (a menu button, the end
// of a race), it is sent back in, calmed down as on its first entry.
SceneRun storm(Engine& engine, Monkey& monkey, const std::string& scene, long events, Random& pace) {
    SceneRun run;
    const std::uint64_t target = monkey.eventsSent() + static_cast<std::uint64_t>(events);
    const std::uint64_t padEventsBefore = monkey.padEventsSent();
    while (monkey.eventsSent() < target) {
        const int now = pace.range(1, kMostEventsInAFrame + 1);
        for (int i = 0; i < now && monkey.eventsSent() < target; ++i) monkey.sendEvent();
        const auto start = Clock::now();
        engine.frame(kFrameTime);
        run.longestFrameMs = std::max(run.longestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++run.frames;
        if (activeSceneName(engine) != scene && monkey.eventsSent() < target) {
            monkey.calmDown();
            if (!enter(engine, scene)) break;
            ++run.entries;
        }
    }
    run.padEvents = monkey.padEventsSent() - padEventsBefore;
    return run;
}

} // namespace

int runMonkey(const MonkeyOptions& options) {
    // The store asks on its sheet, so the monkey presses Buy and Cancel like everything else.
    const GameSetup setup{options.seed, dataDirectory(options.dataDir), "", ""};
    Engine engine(prepareGameRun(setup));
    if (!setUpGame(engine, setup)) return 1;
    if (!options.scene.empty() && !engine.scenes().hasScene(options.scene)) {
        Log::error("--scene takes a scene of the game, not \"{}\"", options.scene);
        return kBadCommandLine;
    }
    Monkey monkey(engine, options.seed);
    Random pace(options.seed, 11);
    int silent = 0;
    for (const std::string& scene : scenesToVisit(engine, options.scene)) {
        if (!enter(engine, scene)) return 1;
        const SceneRun run = storm(engine, monkey, scene, options.events, pace);
        monkey.calmDown();
        const bool answered = answers(engine);
        silent += !answered;
        std::printf("monkey %s: %ld events (%llu on the pads) in %ld frames and %ld entries, longest frame %.1f ms, now in %s, %s\n",
                    scene.c_str(), options.events, static_cast<unsigned long long>(run.padEvents), run.frames, run.entries,
                    run.longestFrameMs, activeSceneName(engine).c_str(),
                    answered ? "answers" : "DOES NOT ANSWER");
        std::fflush(stdout);
    }
    engine.settings().flush();
    return silent == 0 ? 0 : 1;
}

} // namespace hr
