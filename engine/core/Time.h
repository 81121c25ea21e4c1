#pragma once
#include <cstdint>

namespace hr {

/// Frame and physics timing: scaled game time, unscaled real time and the fixed physics step.
class Time {
public:
    /// Scaled frame time; inside a physics step it is the fixed step.
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds);
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    /// Game time in seconds since start; stands still while the time scale is 0.
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double fixedTime() const { return fixedTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }
    /// Longest frame time the clock accepts; a slower frame slows the game instead of spiralling.
    /// Physics simulates all the time the clock accepts, so the two never drift apart.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

    // Driven by the engine's frame loop.
    void beginFrame(float unscaledSeconds);
    /// Number of whole physics steps this frame's scaled time allows.
    int takePhysicsSteps();
    void beginPhysicsStep() { inPhysicsStep_ = true; }
    void endPhysicsStep();

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace hr
