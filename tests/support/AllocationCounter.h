#pragma once
// Counts heap allocations made through the global operator new while a scope
// is open, and what those not yet deleted hold (the replacement lives in
// tests/engine/AllocationCounter.cpp).

#include <cstddef>

namespace fake {

std::size_t allocationsSoFar();
// Bytes in blocks from operator new not yet deleted.
std::size_t heapInUse();

class AllocationScope {
public:
    AllocationScope();
    ~AllocationScope();
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;
    // Allocations made since the scope opened.
    std::size_t count() const;

private:
    std::size_t start_;
};

}  // namespace fake
