/*
 * Drives coroutines from their start to the destruction of their frames. A new one runs up to its
 * first wait, where the awaiter calls suspend to record what it waits for; the frame and physics
 * passes then test these records and resume the ready ones. A stopped or finished sequence leaves
 * an empty slot, erased only when nothing is resuming, so indexes hold during a pass.
 */
#include "engine/core/SequenceRunner.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace hr {

SequenceRunner::~SequenceRunner() {
    for (Running& running : running_) {
        if (running.handle) running.handle.destroy();
    }
}

void SequenceRunner::start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.release();
    if (!handle) return;
    // Set before the first resume, because the awaiter reaches suspend through this pointer.
    handle.promise().runner = this;
    running_.push_back(Running{handle, &owner, Ref<Component>(owner)});
    resume(running_.size() - 1);
    compactIfIdle();
}

void SequenceRunner::stopAllOf(const Component& owner) {
    for (Running& running : running_) {
        if (running.owner != &owner || !running.handle) continue;
        if (running.handle == current_) {
            running.stopRequested = true; // it is mid-step: it goes once it yields
            continue;
        }
        running.handle.destroy();
        running.handle = {};
    }
    compactIfIdle();
}

int SequenceRunner::runningCount(const Component& owner) const {
    return static_cast<int>(std::count_if(running_.begin(), running_.end(), [&](const Running& running) {
        return running.handle && !running.stopRequested && running.owner == &owner;
    }));
}

void SequenceRunner::suspend(Sequence::Handle handle, SequenceWait wait, double amount,
                             std::function<bool()>* condition) {
    Sequence::promise_type& promise = handle.promise();
    promise.wait = wait;
    promise.condition = condition;
    switch (wait) {
    // Waits become absolute targets: waitFrames(3) in frame 100 is ready from frame 103.
    case SequenceWait::Frame: promise.until = static_cast<double>(time_.frameCount()) + amount; break;
    case SequenceWait::GameTime: promise.until = time_.time() + amount; break;
    case SequenceWait::RealTime: promise.until = time_.unscaledTime() + amount; break;
    default: promise.until = 0; break;
    }
}

bool SequenceRunner::isReady(const Sequence::promise_type& promise, bool physicsPass) const {
    // A physics pass resumes whatever waits for a step, with no target to compare; frame passes
    // leave those waiters alone.
    if (physicsPass) return promise.wait == SequenceWait::PhysicsStep;
    switch (promise.wait) {
    case SequenceWait::Frame: return static_cast<double>(time_.frameCount()) >= promise.until;
    case SequenceWait::GameTime: return time_.time() >= promise.until;
    case SequenceWait::RealTime: return time_.unscaledTime() >= promise.until;
    case SequenceWait::Condition: return !promise.condition || (*promise.condition)();
    default: return false;
    }
}

void SequenceRunner::resumeFrameWaiters() { resumeReady(false); }

void SequenceRunner::resumePhysicsWaiters() { resumeReady(true); }

void SequenceRunner::resumeReady(bool physicsPass) {
    ++resuming_;
    // Sequences started during the pass lie past this count; start has already run them to their
    // first wait.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (running_[i].handle && !running_[i].stopRequested && isReady(running_[i].handle.promise(), physicsPass)) {
            resume(i);
        }
    }
    --resuming_;
    compactIfIdle();
}

void SequenceRunner::resume(std::size_t index) {
    Sequence::Handle handle = running_[index].handle;
    // Not waiting for anything while it runs, so a nested pass finds it not ready.
    handle.promise().wait = SequenceWait::None;
    // Saved and restored because a sequence may start another from inside its own step.
    Sequence::Handle outer = std::exchange(current_, handle);
    ++resuming_;
    handle.resume();
    --resuming_;
    current_ = outer;
    // The list may have grown meanwhile, but nothing is erased while a sequence runs.
    Running& running = running_[index];
    // final_suspend keeps a finished coroutine's frame alive, so it has to be destroyed here.
    if (handle.done() || running.stopRequested) {
        handle.destroy();
        running.handle = {};
    }
}

void SequenceRunner::compactIfIdle() {
    if (resuming_ > 0) return;
    std::erase_if(running_, [](const Running& running) { return !running.handle; });
}

} // namespace hr
