#pragma once
// What the fuzz targets share: a scratch file that each input is written to,
// and a check that aborts with a message, which the fuzzer records as a finding.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// One file per process, rewritten for each input; its path.
std::string writeScratch(const std::uint8_t* data, std::size_t size, const char* suffix);

[[noreturn]] void fail(const char* what);

inline void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
