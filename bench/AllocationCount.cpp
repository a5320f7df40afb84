/*
 * Replaces the process's malloc family and operator new with versions that note the caller and
 * pass the request on to glibc. While recording, note also keeps each caller's return address in a
 * fixed table, which stopRecordingSites resolves to libraries afterwards. The counters are plain
 * variables without a lock, so one thread alone should opt in, and that thread should also start,
 * stop and read.
 */
#include "bench/AllocationCount.h"

#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <new>

// glibc's own allocator under its exported names, so that the functions
// below count each allocation once and then hand it on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

thread_local bool counted = false;
std::uint64_t count = 0;  // only the counted thread writes it

constexpr std::size_t kSites = 1 << 18;
// Static storage, because a growing container would allocate and so enter note again.
void* sites[kSites];
std::size_t siteCount = 0;
bool recording = false;

// The first thing every allocation does: no allocation, no lock.
inline void note(void* caller) {
    if (!counted) return;
    ++count;
    // A full table drops later callers while count goes on, so the sites can add up to less than
    // the allocations.
    if (recording && siteCount < kSites) sites[siteCount++] = caller;
}

void* allocateNew(std::size_t size, void* caller) {
    note(caller);
    // Size 0 becomes 1: operator new owes its caller a non-null pointer even for no bytes, and
    // null is taken as failure here.
    if (void* p = __libc_malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAlignedNew(std::size_t size, std::align_val_t alignment, void* caller) {
    note(caller);
    if (void* p = __libc_memalign(static_cast<std::size_t>(alignment), size ? size : 1)) return p;
    throw std::bad_alloc();
}

std::string fileName(const char* path) {
    if (!path) return "?";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(std::size_t n, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_calloc(n, size);
}

void* realloc(void* pointer, std::size_t size) noexcept {
    // Counts as one allocation even when the block shrinks or grows in place.
    note(__builtin_return_address(0));
    return __libc_realloc(pointer, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    note(__builtin_return_address(0));
    // The second test passes powers of two: 32 & 31 is 0, but 24 & 23 is 16 and is refused. Errors
    // go back as the result, with *out untouched.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"

// The return address is read in the operator itself; read in allocateNew, it could point into this
// operator and make every caller look like the program.
void* operator new(std::size_t size) { return allocateNew(size, __builtin_return_address(0)); }
void* operator new[](std::size_t size) { return allocateNew(size, __builtin_return_address(0)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAlignedNew(size, alignment, __builtin_return_address(0));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAlignedNew(size, alignment, __builtin_return_address(0));
}
// Every form of new above, aligned or not, takes its block from glibc, so __libc_free releases
// them all without size or alignment.
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { __libc_free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { __libc_free(p); }

namespace probe {

void countAllocationsOfThisThread() { counted = true; }

std::uint64_t allocations() { return count; }

void startRecordingSites() {
    siteCount = 0;
    recording = true;
}

AllocationSites stopRecordingSites() {
    // Off first: the map and strings below allocate too, and would add entries to the table being
    // read. They still raise count.
    recording = false;
    AllocationSites result;
    Dl_info self{};
    // An address from this code gives the load base of the module it is linked into; callers with
    // the same base are the program's own.
    dladdr(reinterpret_cast<void*>(&countAllocationsOfThisThread), &self);
    std::map<std::string, std::uint64_t> byLibrary;
    for (std::size_t i = 0; i < siteCount; ++i) {
        Dl_info info{};
        const bool known = dladdr(sites[i], &info) != 0;
        const std::string library = known ? fileName(info.dli_fname) : "?";
        // rfind from position 0 matches only at the start, so libstdc++.so.6 counts as ours.
        // Addresses dladdr cannot place are gathered under "?".
        if (known && (info.dli_fbase == self.dli_fbase || library.rfind("libstdc++", 0) == 0))
            ++result.ours;
        else
            ++byLibrary[library];
    }
    for (const auto& [library, n] : byLibrary) result.others.push_back({library, n});
    std::sort(result.others.begin(), result.others.end(),
              [](const AllocationSites::Library& a, const AllocationSites::Library& b) { return a.count > b.count; });
    return result;
}

}  // namespace probe
