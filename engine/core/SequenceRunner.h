#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <cstdint>
#include <vector>

namespace hr {

class Component;
class Time;

/// Owns the running sequences and resumes each when what it waits for has happened.
class SequenceRunner {
public:
    explicit SequenceRunner(const Time& time) : time_(time) {
        running_.reserve(128); // sequences started mid-race (a pair of checks a lap) find room without growing it
    }
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    /// Runs the sequence at once up to its first wait.
    void start(Component& owner, Sequence sequence);
    void stopAllOf(const Component& owner);
    int runningCount(const Component& owner) const;

    void resumeFrameWaiters();
    void resumePhysicsWaiters();

    // Called by the awaiters.
    void suspend(Sequence::Handle handle, SequenceWait wait, double amount, std::function<bool()>* condition);

private:
    struct Running {
        Sequence::Handle handle;
        const Component* owner;
        Ref<Component> ownerRef;
        bool stopRequested = false;
    };

    bool isReady(const Sequence::promise_type& promise, bool physicsPass) const;
    void resumeReady(bool physicsPass);
    void resume(std::size_t index);
    void compactIfIdle();

    const Time& time_;
    std::vector<Running> running_;
    int resuming_ = 0;
    Sequence::Handle current_;
};

} // namespace hr
