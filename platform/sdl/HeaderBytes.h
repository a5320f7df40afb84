#pragma once
// What the header checks of pictures and sounds read their fields with: a
// file's own byte order, whatever the machine's, and reads that take all of
// what they ask for or count as failed.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace platform {

inline std::uint32_t bigEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}
inline std::uint32_t bigEndian16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }
inline std::uint32_t littleEndian32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}
inline std::uint32_t littleEndian16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[1]) << 8 | p[0]; }

inline bool readExactly(SDL_RWops* stream, std::uint8_t* buffer, std::size_t count) {
    return SDL_RWread(stream, buffer, 1, count) == count;
}

}  // namespace platform
