/*
 * Puts a fuzz input into a temporary file whose path can be handed on, and ends the run with a
 * message on stderr on failure.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#if defined(_WIN32)
#include <process.h>
#define TX_PROCESS_ID _getpid
#else
#include <unistd.h>
#define TX_PROCESS_ID ::getpid
#endif

namespace fuzz {

std::string writeScratch(const std::uint8_t* data, std::size_t size, const char* suffix) {
    // The process id keeps parallel runs apart; within one process, a second call with the same
    // suffix overwrites the first file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tx-fuzz-" + std::to_string(TX_PROCESS_ID()) + suffix)).string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "cannot write the scratch file");
    // An empty input skips the write and leaves an empty file.
    if (size > 0) check(std::fwrite(data, 1, size, file) == size, "cannot write the scratch file");
    std::fclose(file);
    return path;
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // Abort raises SIGABRT, which libFuzzer reports as a crash.
    std::abort();
}

}  // namespace fuzz
