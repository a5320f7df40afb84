#include "platform/sdl/SdlRegularStream.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/host/HostFile.h"
#include "platform/sdl/SdlCustomStream.h"

namespace platform {

namespace {

// A file read whole into memory, for one that says it is empty but may not
// be (a /proc file): the header checks and the decoders then see its real
// size. Owns the bytes; frees them when closed.
struct Held {
    std::string bytes;
    SDL_RWops* memory = nullptr;
};

Held* heldOf(SDL_RWops* stream) { return static_cast<Held*>(stream->hidden.unknown.data1); }

Sint64 SDLCALL heldSize(SDL_RWops* stream) { return SDL_RWsize(heldOf(stream)->memory); }
Sint64 SDLCALL heldSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    return SDL_RWseek(heldOf(stream)->memory, offset, whence);
}
size_t SDLCALL heldRead(SDL_RWops* stream, void* buffer, size_t size, size_t count) {
    return SDL_RWread(heldOf(stream)->memory, buffer, size, count);
}
int SDLCALL heldClose(SDL_RWops* stream) {
    Held* held = heldOf(stream);
    SDL_RWclose(held->memory);
    delete held;
    SDL_FreeRW(stream);
    return 0;
}

SDL_RWops* heldStream(std::string bytes) {
    auto* held = new Held{std::move(bytes), nullptr};
    held->memory = SDL_RWFromConstMem(held->bytes.data(), static_cast<int>(held->bytes.size()));
    SDL_RWops* stream = held->memory ? customStream(held, {heldSize, heldSeek, heldRead, heldClose}) : nullptr;
    if (!stream) {
        if (held->memory) SDL_RWclose(held->memory);
        delete held;
    }
    return stream;
}

}  // namespace

SDL_RWops* openRegularStream(const std::string& hostPath, std::string& why) {
    std::FILE* file = openRegularFile(hostPath, why);
    if (!file) return nullptr;
    if (fileSize(file) == 0) {
        // Said to be empty: read, no further than any picture or sound may take.
        std::string bytes;
        char block[65536];
        for (std::size_t got = 0; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
            bytes.append(block, got);
            if (bytes.size() > static_cast<std::size_t>(kMostHiddenBytes)) {
                std::fclose(file);
                why = "its size is hidden, and it reads on past " + std::to_string(kMostHiddenBytes >> 20) + " MB";
                return nullptr;
            }
        }
        if (!bytes.empty()) {
            std::fclose(file);
            SDL_RWops* stream = heldStream(std::move(bytes));
            if (!stream) why = std::string("unreadable: ") + SDL_GetError();
            return stream;
        }
        std::rewind(file);
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) {
        why = std::string("unreadable: ") + SDL_GetError();
        std::fclose(file);
    }
    return stream;
}

}  // namespace platform
