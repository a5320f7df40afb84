// Pictures of the sprite effects for the README: the engine's own frame loop
// on the SDL backend, run under a headless video driver, with the back buffer
// of the last frame written as PNG into the directory given as the only
// argument.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/Main.h"
#include "objects/Obj.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlPlatform.h"
#include "tools/effects-shot/AfterimageShowcase.h"
#include "tools/effects-shot/BurstShowcase.h"
#include "tx/Utils.h"

namespace {

constexpr int screenWidth = 800;
constexpr int screenHeight = 600;

bool saveBackBuffer(platform::SdlPlatform& sdl, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    for (int y = 0; y < screenHeight; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < screenWidth; ++x) row[x] = 0xFF000000u | sdl.readPixel(x, y);
    }
    const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) std::fprintf(stderr, "effects_shot: cannot write %s: %s\n", path.c_str(), SDL_GetError());
    return written;
}

// Runs the scene through the frame loop until it stops, then keeps the last
// drawn frame. The sprite pool starts afresh for the next scene.
bool shoot(platform::SdlPlatform& sdl, std::unique_ptr<tx::Scene> scene, const std::string& path) {
    tx::Game game;
    scene->init();
    game.currentScene = std::move(scene);
    while (game.frame()) {
    }
    game.currentScene->cleanup();
    const bool saved = saveBackBuffer(sdl, path);
    tx::objPool.releaseAll();
    tx::objPool.initPool(100);
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: effects_shot OUTPUT_DIRECTORY\n");
        return 2;
    }
    const std::string out = argv[1];
    platform::SdlPlatform sdl;
    platform::install(&sdl);
    // The data set lies beside the executable, as for the program.
    tx::baseDir = tx::directoryOf(sdl.ExecutablePath()) + "\\";
    bool ok = false;
    try {
        tx::initPlatform();
        ok = shoot(sdl, std::make_unique<tx::shots::BurstShowcase>(), out + "/burst.png") &&
             shoot(sdl, std::make_unique<tx::shots::AfterimageShowcase>(), out + "/afterimage.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "effects_shot: %s\n", e.what());
    }
    tx::shutdown();
    platform::install(nullptr);
    return ok ? 0 : 1;
}
