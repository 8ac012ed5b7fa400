#pragma once
// A count of heap allocations, kept by a global operator new that a program may install (the game
// binary and the benchmarks do; the tests do not). Without it the count stays 0 and counted() is false.
#include <cstdint>

namespace engine::heap {

void noteAllocation();
void markCounted();
bool counted();
std::uint64_t allocations();

}  // namespace engine::heap
