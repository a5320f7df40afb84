#pragma once
// SDL streams of the layer's own, over what `data` points to: read-only, a
// write fails. `close` frees `data` and the stream (SDL_FreeRW).

#include <SDL.h>

namespace platform {

struct StreamCalls {
    Sint64(SDLCALL* size)(SDL_RWops*);
    Sint64(SDLCALL* seek)(SDL_RWops*, Sint64, int);
    size_t(SDLCALL* read)(SDL_RWops*, void*, size_t, size_t);
    int(SDLCALL* close)(SDL_RWops*);
};

// Null when SDL has no stream to give; `data` is then still the caller's.
inline SDL_RWops* customStream(void* data, const StreamCalls& calls) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = data;
    stream->size = calls.size;
    stream->seek = calls.seek;
    stream->read = calls.read;
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t {
        SDL_SetError("the stream is read-only");
        return 0;
    };
    stream->close = calls.close;
    return stream;
}

}  // namespace platform
