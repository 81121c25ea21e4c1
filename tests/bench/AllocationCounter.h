#pragma once
#include <cstdint>

namespace hr::bench {

/// Heap allocations made by this process so far (global operator new is counted).
std::uint64_t allocationCount();

/// Prints a figure the way every benchmark program ends: `name: value unit`.
void printFigure(const char* name, double value, const char* unit);

} // namespace hr::bench
