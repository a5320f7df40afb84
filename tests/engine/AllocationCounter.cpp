/*
 * Replaces the global operator new and delete of the program it is linked into, to count
 * allocations and the bytes still held. The allocation count only rises, and an AllocationScope
 * reports how far it has moved since the scope began.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(_WIN32)
#include <malloc.h>
#define TX_BLOCK_SIZE _msize
#else
#include <malloc.h>
#define TX_BLOCK_SIZE malloc_usable_size
#endif

namespace {
// The counters are constant-initialized, so allocations made by other static initializers are
// counted too.
std::atomic<std::size_t> allocations{0};
// What the blocks handed out and not yet given back hold, as the allocator counts them.
std::atomic<std::size_t> bytesLive{0};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // operator new must not return null for size 0, while malloc(0) may.
    if (size == 0) size = 1;
    if (void* p = std::malloc(size)) {
        bytesLive.fetch_add(TX_BLOCK_SIZE(p), std::memory_order_relaxed);
        return p;
    }
    throw std::bad_alloc();
}

void release(void* p) {
    if (!p) return;
    // The block size has to be read before free, as the pointer is invalid afterwards.
    bytesLive.fetch_sub(TX_BLOCK_SIZE(p), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace fake {

std::size_t allocationsSoFar() { return allocations.load(std::memory_order_relaxed); }
std::size_t heapInUse() { return bytesLive.load(std::memory_order_relaxed); }

AllocationScope::AllocationScope() : start_(allocationsSoFar()) {}
AllocationScope::~AllocationScope() = default;
std::size_t AllocationScope::count() const { return allocationsSoFar() - start_; }

}  // namespace fake
