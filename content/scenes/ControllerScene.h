#pragma once
#include <filesystem>
#include <memory>

namespace hr {

class SceneManager;

/// How the control scene is built: in a race, or in test mode on its own test oval.
struct ControllerSceneSettings {
    bool testing = false;
    int testVehicleId = 1;
    std::filesystem::path contentDir;
    /// The level file whose track the test level uses; empty for the test oval.
    std::filesystem::path testTrack;
};

/// Adds the control scene "Controller": ship spawning, camera rig, minimap, on-screen controls and
/// the test level "DummyLevel".
void addControllerScene(SceneManager& scenes, std::shared_ptr<const ControllerSceneSettings> settings);

} // namespace hr
