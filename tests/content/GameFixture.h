#pragma once
#include "content/Content.h"
#include "content/scenes/ControllerScene.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/MediationSettings.h"
#include "game/data/GameConstants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace hr::testing {

namespace fs = std::filesystem;

/// A folder of its own for a test's settings file, removed afterwards.
struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "hr-game-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

/// The whole game started the way the program starts it, headless, on a settings file of its own,
/// with helpers that press real buttons and read real texts by node path.
class Game {
public:
    explicit Game(const fs::path& settingsFile, const std::string& adsMode = "nofill", const std::string& purchases = "ok",
                  const fs::path& purchaseAccount = {})
        : engine_(optionsFor(settingsFile)) {
        MediationSettings::ResetToInitialValues();
        resetCrossSceneVariables();
        registerContent(engine_, std::make_shared<ControllerSceneSettings>());
        createGameManager(engine_);
        createSoundManager(engine_);
        EXPECT_TRUE(startAdsService(engine_, adsMode));
        EXPECT_TRUE(startPurchaseService(engine_, purchases, purchaseAccount));
        createGameServices(engine_);
    }
    ~Game() { MediationSettings::ResetToInitialValues(); }

    Engine& engine() { return engine_; }
    SettingsStore& settings() { return engine_.settings(); }

    void open(const std::string& scene) { ASSERT_NE(engine_.scenes().loadNow(scene), nullptr) << scene; }
    void frames(int count) { engine_.runFrames(count); }
    void seconds(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
    std::string scene() {
        const Scene* active = engine_.scenes().activeScene();
        return active ? active->name() : "<none>";
    }

    Node* find(const std::string& path) { return engine_.scenes().findPath(path); }
    bool active(const std::string& path) {
        const Node* node = find(path);
        return node && node->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        const Node* node = find(path);
        const Text* label = node ? node->getComponent<Text>() : nullptr;
        return label ? label->text() : "<no text at " + path + ">";
    }
    /// Presses and releases the pointer on the button, as a player's finger would, then lets two
    /// frames pass; false when the button is missing, hidden or covered.
    bool click(const std::string& path) {
        Node* node = find(path);
        if (!node || !node->activeInHierarchy() || !engine_.ui().click(*node)) return false;
        frames(2);
        return true;
    }

private:
    static EngineOptions optionsFor(const fs::path& settingsFile) {
        EngineOptions options;
        options.settingsFile = settingsFile;
        return options;
    }

    // The cross-scene variables outlive the engine of an earlier test.
    static void resetCrossSceneVariables() {
        GameConstants::StoreClickId = 1;
        GameConstants::SelectedVehicleIndex = 1;
        GameConstants::SelectedLevelIndex = 1;
        GameConstants::SelectedRegionIndex = 1;
        GameConstants::OpenVehicleSelection = false;
        GameConstants::ResetGamePlayVariables();
    }

    Engine engine_;
};

/// Plays an automation script on the game's real scenes; returns the run's exit code and leaves the
/// script's failure, if any, in `failure`.
inline int play(Game& game, const std::string& script, std::string& failure) {
    const auto file = fs::temp_directory_path() / ("hoverrace-script-" + std::to_string(::getpid()));
    std::ofstream(file) << script;
    AppOptions options;
    options.script = file;
    Application app(game.engine(), options);
    const int exitCode = app.run();
    failure = app.script()->failure();
    fs::remove(file);
    return exitCode;
}

} // namespace hr::testing
