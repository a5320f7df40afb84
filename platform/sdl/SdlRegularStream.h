#pragma once
// A data file as an SDL stream, opened as the host's file checks allow.

#include <string>

struct SDL_RWops;

namespace platform {

// Null on failure, with `why` as openRegularFile words it; SDL closes the
// file when the stream is freed.
SDL_RWops* openRegularStream(const std::string& hostPath, std::string& why);

}  // namespace platform
