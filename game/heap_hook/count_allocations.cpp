// Counts every heap allocation of the program that links this file (the game binary and the
// benchmarks), for the allocations-per-frame statistics. Kept out of the game library so that the
// tests run on the standard allocator.
#include <cstdlib>
#include <new>

#include "engine/heap_count.h"

namespace {
// The constructor of this global runs at start-up, so merely linking the file marks the program as
// counted.
struct MarkCounted {
    MarkCounted() { engine::heap::markCounted(); }
} g_markCounted;

void* allocate(std::size_t size) {
    // Counted before the attempt, so a failed allocation counts too. noteAllocation() must not use
    // operator new itself, or it would recurse without end.
    engine::heap::noteAllocation();
    // malloc(0) may return null, which would pass for a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    engine::heap::noteAllocation();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc expects a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 =
    // 128. Size 0 rounds to 0 and is raised to one full alignment below.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Repeats the work of allocate() instead of calling it, because a throw leaving a noexcept
// function would end the program; failure is the null from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    engine::heap::noteAllocation();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    engine::heap::noteAllocation();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the aligned forms need no separate
// path.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
