#pragma once
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioMix.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace hr {

class AudioBackend;
class Input;
class PhysicsWorld;
class SettingsStore;
class UiSystem;

struct EngineOptions {
    /// Seed of the engine's random numbers, so runs repeat.
    std::uint64_t seed = 1;
    /// File of the settings store; empty keeps the store in memory only.
    std::filesystem::path settingsFile;
};

/// Owns every runtime service in a fixed start-up and shut-down order and runs the frame.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SequenceRunner& sequences() { return sequences_; }
    Lifecycle& lifecycle() { return lifecycle_; }
    SceneManager& scenes() { return scenes_; }
    Templates& templates() { return templates_; }
    Platform& platform() { return platform_; }
    Random& random() { return random_; }
    /// The run's seed, for parts that keep random numbers of their own.
    std::uint64_t seed() const { return options_.seed; }
    Input& input() { return *input_; }
    PhysicsWorld& physics() { return *physics_; }
    SettingsStore& settings() { return *settings_; }
    UiSystem& ui() { return *ui_; }
    /// Where sound plays: a silent backend unless a device backend was installed.
    AudioBackend& audio() { return *audio_; }
    /// Installs a sound backend; null returns to the silent one.
    void setAudioBackend(std::unique_ptr<AudioBackend> backend);
    /// Sound clips by name.
    AudioClipLibrary& clips() { return clips_; }
    /// The player's music and effects volumes.
    AudioMix& audioMix() { return audioMix_; }

    /// Runs one frame of the given real duration in the fixed order of stages.
    void frame(float seconds);
    void runFrames(int count, float seconds = 1.0f / 60.0f);

    /// Draws the frame at the render stage; absent when headless.
    void setRenderStage(std::function<void()> render) { render_ = std::move(render); }

    /// Whether anyone sees the frames. Headless, effects that are only seen (particles) are not simulated.
    bool framesSeen() const { return framesSeen_; }
    void setFramesSeen(bool seen) { framesSeen_ = seen; }

private:
    void runPhysicsSteps();

    EngineOptions options_;
    Time time_;
    Random random_;
    Platform platform_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AudioBackend> audio_;
    AudioClipLibrary clips_;
    AudioMix audioMix_;
    Scheduler scheduler_;
    SequenceRunner sequences_;
    Lifecycle lifecycle_;
    Templates templates_;
    std::unique_ptr<UiSystem> ui_;
    SceneManager scenes_; // last member: its scenes go first, while every service still stands
    std::function<void()> render_;
    bool framesSeen_ = true;
};

} // namespace hr
