#pragma once

// Counts heap allocations made by the whole program, so a benchmark can report how many a frame makes.
// Include from exactly one translation unit per benchmark program: it replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> gAllocations{0};

inline long long Allocations() { return gAllocations.load(std::memory_order_relaxed); }

}  // namespace bench

namespace bench {
inline void* CountedAlloc(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace bench

void* operator new(std::size_t size) { return bench::CountedAlloc(size); }
void* operator new[](std::size_t size) { return bench::CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
