#pragma once
// Counts heap allocations made through the global operator new while a scope
// is open (the replacement lives in tests/engine/AllocationCounter.cpp).

#include <cstddef>

namespace fake {

std::size_t allocationsSoFar();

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
