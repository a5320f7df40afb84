#pragma once
// Heap allocations of one thread, through malloc, calloc, realloc, the aligned
// allocators and operator new alike, and whose code asked for them. Linking
// this in replaces those functions for the whole process (glibc).

#include <cstdint>
#include <string>
#include <vector>

namespace probe {

// From now on the calling thread's allocations count; no other thread's do.
void countAllocationsOfThisThread();
// Allocations counted so far.
std::uint64_t allocations();

// What a stretch of allocations came from: the program's own code (with the
// C++ library it calls, whose templates our code instantiates) and each other
// library (a library's internal functions have no name to give).
struct AllocationSites {
    struct Library {
        std::string name;  // its file's, without the folder
        std::uint64_t count = 0;
    };
    std::uint64_t ours = 0;
    std::vector<Library> others;  // most first
};

// Between these two the caller of each counted allocation is kept, the
// first 262,144 of them.
void startRecordingSites();
AllocationSites stopRecordingSites();

}  // namespace probe
