#include "engine/heap_count.h"

#include <atomic>

namespace engine::heap {
namespace {
// Audio and driver threads allocate too: relaxed atomics keep the count whole at little cost.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_counted{false};
}  // namespace

void noteAllocation() {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
}
void markCounted() {
    g_counted.store(true, std::memory_order_relaxed);
}
bool counted() {
    return g_counted.load(std::memory_order_relaxed);
}
std::uint64_t allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

}  // namespace engine::heap
