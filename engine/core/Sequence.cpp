#include "engine/core/Sequence.h"

#include "engine/core/Log.h"
#include "engine/core/SequenceRunner.h"

#include <array>
#include <cstdlib>
#include <new>

namespace hr {
namespace {

// Recycles coroutine frames by size class; the game runs its sequences on the main thread only.
class FramePool {
public:
    static constexpr std::array<std::size_t, 6> kClassSizes{128, 256, 512, 1024, 2048, 4096};
    // Frames made up front in each of the smaller classes: a race starts sequences as it goes (a
    // pair of position checks every lap, the finish), and those must find room without allocating.
    static constexpr std::size_t kReservedSmallClasses = 4;
    static constexpr int kReservedPerClass = 32;

    FramePool() {
        for (std::size_t sizeClass = 0; sizeClass < kReservedSmallClasses; ++sizeClass) {
            const std::size_t size = kClassSizes[sizeClass];
            for (int i = 0; i < kReservedPerClass; ++i) give(::operator new(size), size);
        }
    }

    void* take(std::size_t size) {
        const int sizeClass = classOf(size);
        if (sizeClass < 0) return ::operator new(size);
        FreeBlock*& head = free_[sizeClass];
        if (head) {
            FreeBlock* block = head;
            head = block->next;
            return block;
        }
        return ::operator new(kClassSizes[sizeClass]);
    }

    void give(void* frame, std::size_t size) {
        const int sizeClass = classOf(size);
        if (sizeClass < 0) {
            ::operator delete(frame);
            return;
        }
        auto* block = static_cast<FreeBlock*>(frame);
        block->next = free_[sizeClass];
        free_[sizeClass] = block;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    static int classOf(std::size_t size) {
        for (std::size_t i = 0; i < kClassSizes.size(); ++i) {
            if (size <= kClassSizes[i]) return static_cast<int>(i);
        }
        return -1;
    }

    std::array<FreeBlock*, kClassSizes.size()> free_{};
};

FramePool& framePool() {
    static FramePool pool;
    return pool;
}

} // namespace

void* Sequence::promise_type::operator new(std::size_t size) { return framePool().take(size); }

void Sequence::promise_type::operator delete(void* frame, std::size_t size) { framePool().give(frame, size); }

void Sequence::promise_type::unhandled_exception() {
    // The sequence ends here; the runner then drops it like one that finished.
    Log::error("A sequence stopped on an unexpected exception");
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

namespace detail {

void SequenceAwaiter::await_suspend(Sequence::Handle handle) {
    SequenceRunner* runner = handle.promise().runner;
    runner->suspend(handle, wait, amount, wait == SequenceWait::Condition ? &condition : nullptr);
}

} // namespace detail
} // namespace hr
