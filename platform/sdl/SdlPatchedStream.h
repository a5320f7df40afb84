#pragma once
// A stream that reads as another one does, but for four bytes replaced: a
// header field mended without copying the file.

#include <SDL.h>

#include <cstdint>

namespace platform {

// Reads of `inner` with the 32-bit little-endian `value` at byte `at`; owns
// `inner` and closes it when closed. Null when SDL has no stream to give,
// `inner` then left open.
SDL_RWops* patchedStream(SDL_RWops* inner, Sint64 at, std::uint32_t value);

}  // namespace platform
