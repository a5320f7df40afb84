// The fuzzer's limit on one allocation, for the runs of the corpus without
// it: a block of more than TX_FUZZ_MOST_MEGABYTES asked of the C library, by
// our code or any library below it, ends the run as a finding, as libFuzzer's
// -malloc_limit_mb does. A claimed size allocated but never touched costs
// nothing that could be seen otherwise. glibc only: its allocator stays
// reachable under these names; the sanitizers have their own limit.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

constexpr std::size_t kMostBytes = std::size_t{TX_FUZZ_MOST_MEGABYTES} << 20;

// Says so without allocating, and ends the run.
[[noreturn]] void tooLarge(std::size_t size) {
    char digits[24];
    char* at = digits + sizeof digits;
    do {
        *--at = static_cast<char>('0' + size % 10);
        size /= 10;
    } while (size != 0);
    constexpr char before[] = "fuzz check failed: an allocation of ";
    constexpr char after[] = " bytes, beyond the fuzzer's limit\n";
    (void)!::write(2, before, sizeof before - 1);
    (void)!::write(2, at, static_cast<std::size_t>(digits + sizeof digits - at));
    (void)!::write(2, after, sizeof after - 1);
    std::abort();
}

}  // namespace

extern "C" void* malloc(std::size_t size) noexcept {
    if (size > kMostBytes) tooLarge(size);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) tooLarge(SIZE_MAX);
    if (bytes > kMostBytes) tooLarge(bytes);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size) noexcept {
    if (size > kMostBytes) tooLarge(size);
    return __libc_realloc(block, size);
}
