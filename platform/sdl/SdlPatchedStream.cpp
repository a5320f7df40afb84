/*
 * Forwards size, seek and read to an inner stream, then overlays four replacement bytes on
 * whatever a read put in the caller's buffer. The inner stream's position is the only one kept;
 * the Patch behind the handle lives until close.
 */
#include "platform/sdl/SdlPatchedStream.h"

#include <algorithm>

#include "platform/sdl/SdlCustomStream.h"

namespace platform {

namespace {

struct Patch {
    SDL_RWops* inner;
    Sint64 at;
    Uint8 bytes[4];
};

Patch* patchOf(SDL_RWops* stream) { return static_cast<Patch*>(stream->hidden.unknown.data1); }

Sint64 SDLCALL patchedSize(SDL_RWops* stream) { return SDL_RWsize(patchOf(stream)->inner); }

Sint64 SDLCALL patchedSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    return SDL_RWseek(patchOf(stream)->inner, offset, whence);
}

size_t SDLCALL patchedRead(SDL_RWops* stream, void* buffer, size_t size, size_t count) {
    const Patch& patch = *patchOf(stream);
    // Taken before the read moves it: buffer offsets count from here.
    const Sint64 from = SDL_RWtell(patch.inner);
    const size_t read = SDL_RWread(patch.inner, buffer, size, count);
    if (from < 0) return read;
    const Sint64 end = from + static_cast<Sint64>(read * size);
    auto* bytes = static_cast<Uint8*>(buffer);
    // Only the overlap changes, so a read may split the field: with patch.at 40, eight bytes from
    // 38 get bytes[2] to bytes[5] replaced.
    for (Sint64 at = std::max(from, patch.at); at < std::min(end, patch.at + 4); ++at)
        bytes[at - from] = patch.bytes[at - patch.at];
    return read;
}

int SDLCALL patchedClose(SDL_RWops* stream) {
    Patch* patch = patchOf(stream);
    const int closed = SDL_RWclose(patch->inner);
    delete patch;
    SDL_FreeRW(stream);
    return closed;
}

}  // namespace

SDL_RWops* patchedStream(SDL_RWops* inner, Sint64 at, std::uint32_t value) {
    auto* patch = new Patch{inner, at, {}};
    // Low byte first on any host: 0x11223344 becomes 44 33 22 11.
    for (int i = 0; i < 4; ++i) patch->bytes[i] = static_cast<Uint8>(value >> (8 * i));
    SDL_RWops* stream = customStream(patch, {patchedSize, patchedSeek, patchedRead, patchedClose});
    // Without a stream patchedClose never runs to free it.
    if (!stream) delete patch;
    return stream;
}

}  // namespace platform
