#pragma once
// A data file as an SDL stream, opened as the host's file checks allow.

#include <cstdint>
#include <string>

struct SDL_RWops;

namespace platform {

// Null on failure, with `why` as openRegularFile words it; SDL closes the
// file when the stream is freed. A file that says it is empty but reads on
// (a /proc file) is read into memory first, so that its size is known: up
// to kMostHiddenBytes, as much as pictures or sounds may take decoded, and
// refused past them.
inline constexpr std::int64_t kMostHiddenBytes = std::int64_t{128} << 20;
SDL_RWops* openRegularStream(const std::string& hostPath, std::string& why);

}  // namespace platform
