#include "engine/core/Engine.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"

namespace hr {
namespace {

std::unique_ptr<SettingsStore> openSettings(const std::filesystem::path& file) {
    if (file.empty()) return SettingsStore::inMemory();
    return std::make_unique<SettingsStore>(file);
}

} // namespace

// Start-up order: clock and randomness, the store, input, physics, sound, then scheduling, templates,
// UI and scenes. Members are destroyed in reverse, so scenes go first while every service stands.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      settings_(openSettings(options_.settingsFile)),
      input_(std::make_unique<Input>()),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      audio_(std::make_unique<SilentAudioBackend>()),
      scheduler_(time_),
      sequences_(time_),
      lifecycle_(*this),
      templates_(*this),
      ui_(std::make_unique<UiSystem>(*this)),
      scenes_(*this) {}

Engine::~Engine() {
    scenes_.unloadAll();
    settings_->flush();
}

void Engine::setAudioBackend(std::unique_ptr<AudioBackend> backend) {
    audio_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

void Engine::frame(float seconds) {
    time_.beginFrame(seconds);
    // 1. Platform notifications (input was filled before the frame).
    for (const Platform::Notification& note : platform_.takeNotifications()) {
        if (note.kind == Platform::Kind::Pause) lifecycle_.broadcastPaused(note.value);
        else lifecycle_.broadcastFocus(note.value);
    }
    // 2. First frames of everything activated since the last frame, then pointer routing: a panel
    // that appeared last frame hooks its buttons in its first frame, so a tap on it must come after.
    lifecycle_.runFirstFrames();
    ui_->routePointers();
    ui_->navigate();
    // 3. Physics steps.
    runPhysicsSteps();
    // 4-6. Frame hooks, delayed calls and sequences, late frame hooks.
    lifecycle_.runFrame();
    scheduler_.runDue();
    sequences_.resumeFrameWaiters();
    lifecycle_.runLateFrame();
    // 7. Scene loads.
    scenes_.applyPendingLoads();
    // 8. Render.
    if (render_) render_();
    // 9. Deferred destruction, then this frame's input edges are spent.
    lifecycle_.runDestroys();
    input_->endFrame();
}

void Engine::runPhysicsSteps() {
    const int steps = time_.takePhysicsSteps();
    for (int i = 0; i < steps; ++i) {
        time_.beginPhysicsStep();
        lifecycle_.runPhysicsStep();
        physics_->step(time_.fixedDeltaTime());
        lifecycle_.runLatePhysicsStep();
        time_.endPhysicsStep();
        sequences_.resumePhysicsWaiters();
    }
}

void Engine::runFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) frame(seconds);
}

} // namespace hr
