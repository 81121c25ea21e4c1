#pragma once
#include <cstdint>

namespace hr::bench {

/// Heap allocations made by this process so far (global operator new is counted, and Bullet's own
/// allocations once countBulletAllocations has run).
std::uint64_t allocationCount();
/// Routes Bullet's allocations, which bypass operator new, through the count; call it before any
/// Bullet object is made.
void countBulletAllocations();

/// Prints a figure the way every benchmark program ends: `name: value unit`.
void printFigure(const char* name, double value, const char* unit);

} // namespace hr::bench
