#include "platform/sdl/SdlRegularStream.h"

#include <SDL.h>

#include <cstdio>

#include "platform/host/HostFile.h"

namespace platform {

SDL_RWops* openRegularStream(const std::string& hostPath, std::string& why) {
    std::FILE* file = openRegularFile(hostPath, why);
    if (!file) return nullptr;
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (!stream) {
        why = std::string("unreadable: ") + SDL_GetError();
        std::fclose(file);
    }
    return stream;
}

}  // namespace platform
