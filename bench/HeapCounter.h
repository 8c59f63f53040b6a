/** @file HeapCounter.h Counts heap allocations and live heap bytes of a benchmark program. */
// Replaces the global operator new and delete, so include it from exactly one source file per program.
#pragma once

#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace HeapCounter {

inline std::size_t allocations = 0;  // operator new calls so far
inline long long liveBytes = 0;      // bytes held, as the allocator rounds them

/** Allocations and live bytes between construction and now. */
struct Scope {
    std::size_t startAllocations = allocations;
    long long startBytes = liveBytes;
    std::size_t Allocations() const { return allocations - startAllocations; }
    long long Bytes() const { return liveBytes - startBytes; }
};

}  // namespace HeapCounter

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    ++HeapCounter::allocations;
    HeapCounter::liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    HeapCounter::liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
