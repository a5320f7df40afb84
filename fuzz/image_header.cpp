// Image files as the loader meets them. The header check alone must never
// let through a size it did not read; a header it accepts and the decoder
// decodes must give the same size; and the whole load, through a real
// renderer with a small pixel budget, never allocates for a claimed size
// beyond that budget.

#include <SDL.h>


#include "fuzz/FuzzSupport.h"
#include "platform/host/Log.h"
#include "platform/sdl/ImageHeader.h"
#include "platform/sdl/SdlVideo.h"

namespace {

constexpr std::int64_t kBudget = 1 << 20;

struct Screen {
    platform::Log log;
    platform::SdlVideo video{log};
    Screen() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fuzz::fail("no video");
        video.setMode(64, 48);
        video.setWindowed(true);
        if (!video.open()) fuzz::fail("no window");
        video.setPixelBudget(kBudget);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Screen screen;
    // SDL makes no stream of nothing; the loader's come from files.
    SDL_RWops* stream = size > 0 ? SDL_RWFromConstMem(data, static_cast<int>(size)) : SDL_RWFromFile("/dev/null", "rb");
    const platform::ImageHeader header = platform::readImageHeader(stream);
    fuzz::check(SDL_RWtell(stream) == 0, "the header check moved the stream");
    if (header.ok()) {
        fuzz::check(header.width > 0 && header.height > 0, "an accepted header without a size");
        if (header.width * header.height <= kBudget) {
            if (SDL_Surface* surface = platform::decodeImage(stream, header)) {
                fuzz::check(surface->w == header.width && surface->h == header.height,
                            "the decoder and the header check disagree on the size");
                SDL_FreeSurface(surface);
            }
        }
    } else {
        fuzz::check(!header.problem.empty(), "a refused header without a reason");
    }
    SDL_RWclose(stream);

    const std::string path = fuzz::writeScratch(data, size, ".png");
    const int handle = screen.video.loadGraph(path);
    if (handle > 0) {
        fuzz::check(screen.video.pixelsHeld() <= kBudget, "an image beyond the budget was kept");
        screen.video.deleteGraph(handle);
    }
    fuzz::check(screen.video.pixelsHeld() == 0, "a deleted image still counts");
    return 0;
}
