#include "platform/sdl/SdlPatchedStream.h"

#include <algorithm>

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
    const Sint64 from = SDL_RWtell(patch.inner);
    const size_t read = SDL_RWread(patch.inner, buffer, size, count);
    if (from < 0) return read;
    const Sint64 end = from + static_cast<Sint64>(read * size);
    auto* bytes = static_cast<Uint8*>(buffer);
    for (Sint64 at = std::max(from, patch.at); at < std::min(end, patch.at + 4); ++at)
        bytes[at - from] = patch.bytes[at - patch.at];
    return read;
}

size_t SDLCALL patchedWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("the stream is read-only");
    return 0;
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
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    auto* patch = new Patch{inner, at, {}};
    for (int i = 0; i < 4; ++i) patch->bytes[i] = static_cast<Uint8>(value >> (8 * i));
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = patch;
    stream->size = patchedSize;
    stream->seek = patchedSeek;
    stream->read = patchedRead;
    stream->write = patchedWrite;
    stream->close = patchedClose;
    return stream;
}

}  // namespace platform
