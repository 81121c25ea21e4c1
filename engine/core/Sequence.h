#pragma once
#include "engine/core/Ref.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace hr {

class Component;
class SequenceRunner;

/// What a suspended sequence waits for.
enum class SequenceWait { None, Frame, GameTime, RealTime, PhysicsStep, Condition };

/// A timed sequence: a coroutine started with Component::startSequence and resumed by the engine.
class Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        SequenceWait wait = SequenceWait::None;
        double until = 0;               // game or real time, or frame count
        std::function<bool()>* condition = nullptr; // lives in the awaiting frame

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a recycling pool so that sequences started mid-race allocate nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    /// Hands the coroutine over to its runner.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
struct SequenceAwaiter {
    SequenceWait wait;
    double amount;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle);
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes at the next frame.
inline detail::SequenceAwaiter waitFrame() { return {SequenceWait::Frame, 1, {}}; }
/// Resumes after the given number of frames.
inline detail::SequenceAwaiter waitFrames(int frames) { return {SequenceWait::Frame, double(frames), {}}; }
/// Resumes after seconds of game time (stands still while the time scale is 0).
inline detail::SequenceAwaiter waitSeconds(double seconds) { return {SequenceWait::GameTime, seconds, {}}; }
/// Resumes after seconds of real time, whatever the time scale.
inline detail::SequenceAwaiter waitRealSeconds(double seconds) { return {SequenceWait::RealTime, seconds, {}}; }
/// Resumes right after the next physics step.
inline detail::SequenceAwaiter waitPhysicsStep() { return {SequenceWait::PhysicsStep, 0, {}}; }
/// Resumes at the first frame on which the condition holds (checked once a frame).
inline detail::SequenceAwaiter waitUntil(std::function<bool()> condition) {
    return {SequenceWait::Condition, 0, std::move(condition)};
}

} // namespace hr
