/*
 * Replaces the program's global operator new and delete with malloc and free and adds to one
 * atomic counter on each allocation. Bullet gets its own pair of functions, which raise the same
 * counter once they are hooked in.
 */
#include "bench/AllocationCounter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer a request for 0 bytes with null, which would pass for exhausted memory
    // here, so 1 byte is requested instead.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void* allocateForBullet(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // Failure comes back as null, not as an exception.
    return std::malloc(size);
}

void freeForBullet(void* block) { std::free(block); }
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace hr::bench {

std::uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

void countBulletAllocations() { btAlignedAllocSetCustom(allocateForBullet, freeForBullet); }

void printFigure(const char* name, double value, const char* unit) {
    std::printf("%s: %g %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace hr::bench
