#include "platform/sdl/SdlVideo.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/host/Log.h"
#include "platform/sdl/ImageHeader.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlRegularStream.h"

namespace platform {

// One image's pixels, shared by the handle that loaded them and every handle
// derived from it; freed with the last of them.
struct SdlVideo::Pixels {
    SDL_Texture* texture = nullptr;
    // The same pixels fully opaque, for drawing without the image's own
    // alpha under a blend mode; made on first need from `surface`.
    SDL_Texture* opaque = nullptr;
    TextureState textureState;
    TextureState opaqueState;
    // Kept only while an image with translucent pixels has no opaque copy.
    SDL_Surface* surface = nullptr;
    bool translucent = false;
    // What these pixels count against the budget for images.
    std::int64_t* held = nullptr;
    std::int64_t count = 0;

    Pixels() = default;
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;
    ~Pixels() {
        if (texture) SDL_DestroyTexture(texture);
        if (opaque) SDL_DestroyTexture(opaque);
        if (surface) SDL_FreeSurface(surface);
        if (held) *held -= count;
    }
};

namespace {

int clampByte(int value) { return std::clamp(value, 0, 255); }

constexpr double maxDrawSize = 1 << 16;

bool hasTranslucentPixels(SDL_Surface* surface) {
    // Both picture formats keep alpha in the top byte of each pixel.
    for (int row = 0; row < surface->h; ++row) {
        const auto* pixel = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch);
        for (int column = 0; column < surface->w; ++column)
            if ((pixel[column] >> 24) != 0xFF) return true;
    }
    return false;
}

}  // namespace

SdlVideo::SdlVideo(Log& log) : log_(log) {}

SdlVideo::~SdlVideo() { close(); }

void SdlVideo::setMode(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

void SdlVideo::setVSync(bool on) {
    vsync_ = on;
    if (renderer_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

void SdlVideo::setTitle(const std::string& title) {
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

bool SdlVideo::open() {
    if (renderer_) return true;
    // Any size the user gives it: the picture is scaled to fit at each flip.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | (windowed_ ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width_, height_, flags);
    if (!window_) {
        log_.failure(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    // Naming a render driver turns batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    rendererReason_ = makeRenderer();
    SDL_RendererInfo info{};
    if (renderer_) {
        SDL_GetRendererInfo(renderer_, &info);
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // In the window's own format the software renderer shows the back
        // buffer with a plain copy rather than a conversion of every pixel;
        // pictures with alpha then keep their colours in the same order,
        // which it blends the quick way (a page's canvas takes them blue
        // first).
        // The window's surface says what its framebuffer holds; the window
        // itself may name the screen's format (in a page, a canvas's is not).
        SDL_Surface* shown = software_ ? SDL_GetWindowSurface(window_) : nullptr;
        const Uint32 window = shown ? shown->format->format : SDL_GetWindowPixelFormat(window_);
        const bool own = software_ && (window == SDL_PIXELFORMAT_RGB888 || window == SDL_PIXELFORMAT_BGR888);
        const Uint32 format = own ? window : Uint32{SDL_PIXELFORMAT_ARGB8888};
        pictureFormat_ = format == SDL_PIXELFORMAT_BGR888 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
        boxFormat_ = own ? format : Uint32{SDL_PIXELFORMAT_RGB888};
        backBuffer_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width_, height_);
    }
    if (!renderer_ || !backBuffer_ || SDL_SetRenderTarget(renderer_, backBuffer_) != 0) {
        log_.failure(std::string("cannot draw to the window: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_SetTextureBlendMode(backBuffer_, SDL_BLENDMODE_NONE);
    presentScaleMode_ = -1;
    shownW_ = shownH_ = -1;
    windowedW_ = width_;
    windowedH_ = height_;
    log_.notice(std::string("renderer: ") + (info.name ? info.name : "?") + ", " + rendererReason_);
    // A renderer that names no limit (software) still gets one.
    maxTextureWidth_ = info.max_texture_width > 0 ? info.max_texture_width : kDefaultMaxTextureSide;
    maxTextureHeight_ = info.max_texture_height > 0 ? info.max_texture_height : kDefaultMaxTextureSide;
    log_.info("screen: " + std::to_string(width_) + "x" + std::to_string(height_) +
              (windowed_ ? " windowed" : " full screen"));
    blendMode_ = DX_BLENDMODE_NOBLEND;
    blendParam_ = 255;
    brightR_ = brightG_ = brightB_ = 255;
    clear();
    return true;
}

std::string SdlVideo::makeRenderer() {
    const char* userRenderer = SDL_getenv("SDL_RENDER_DRIVER");
    const char* userFramebuffer = SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION");
    const char* videoDriver = SDL_GetCurrentVideoDriver();
    GlOutlook outlook = askPage();
    if (outlook.detail.empty()) outlook = askWindowSystem(window_);
    RendererChoice choice = chooseRenderer(userRenderer, userFramebuffer, videoDriver, outlook);
    // Read once, when the first software picture is shown.
    if (choice.nativeFramebuffer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!choice.software) {
        const Uint32 sync = vsync_ ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
        if (!renderer_) {
            log_.info(std::string("no accelerated renderer: ") + SDL_GetError());
            choice.reason = "as no accelerated renderer can be made";
        } else if (const GlOutlook gl = askRenderer(renderer_); !gl.detail.empty()) {
            // Only a context says what OpenGL draws with where the window
            // system could not tell.
            choice = chooseRenderer(userRenderer, userFramebuffer, videoDriver, gl);
            if (choice.software) {
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
                if (choice.nativeFramebuffer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            }
        }
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    return choice.reason;
}

void SdlVideo::close() {
    // Textures go before the renderer that made them.
    graphs_.clear();
    lastHandle_ = -1;
    lastGraph_ = nullptr;
    if (backBuffer_) SDL_DestroyTexture(backBuffer_);
    backBuffer_ = nullptr;
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    if (boxFill_) SDL_DestroyTexture(boxFill_);
    boxFill_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void SdlVideo::hideWindow() {
    if (window_) SDL_HideWindow(window_);
}

int SdlVideo::clear() {
    if (!renderer_) return -1;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    return SDL_RenderClear(renderer_) == 0 ? 0 : -1;
}

SdlVideo::Picture SdlVideo::pictureIn(int outputW, int outputH) const {
    // As large as fits, keeping the aspect; the bars take the rest.
    Picture picture;
    const long long w = width_, h = height_;
    if (outputW <= 0 || outputH <= 0) return picture;
    if (outputW * h <= outputH * w) {
        picture.w = outputW;
        picture.h = static_cast<int>((outputW * h + w / 2) / w);
    } else {
        picture.h = outputH;
        picture.w = static_cast<int>((outputH * w + h / 2) / h);
    }
    picture.x = (outputW - picture.w) / 2;
    picture.y = (outputH - picture.h) / 2;
    picture.whole = picture.w % width_ == 0 && picture.h % height_ == 0 &&
                    picture.w / width_ == picture.h / height_;
    return picture;
}

int SdlVideo::flip() {
    if (!renderer_) return -1;
    SDL_SetRenderTarget(renderer_, nullptr);
    int outputW = width_, outputH = height_;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const Picture picture = pictureIn(outputW, outputH);
    // Whole multiples stay pixel-exact; any other scale is smoothed.
    const SDL_ScaleMode scaleMode = picture.whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (scaleMode != presentScaleMode_ && SDL_SetTextureScaleMode(backBuffer_, scaleMode) == 0)
        presentScaleMode_ = static_cast<int>(scaleMode);
    // Only bars need clearing.
    if (picture.w != outputW || picture.h != outputH) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
    if (picture.w > 0 && picture.h > 0) SDL_RenderCopy(renderer_, backBuffer_, nullptr, &target);
    if (pacer_ && pacer_->armed()) {
        // The hold comes after the drawing, so that it absorbs how long that took.
        SDL_RenderFlush(renderer_);
        pacer_->hold();
    }
    SDL_RenderPresent(renderer_);
    SDL_GetWindowSizeInPixels(window_, &shownW_, &shownH_);
    return SDL_SetRenderTarget(renderer_, backBuffer_) == 0 ? 0 : -1;
}

bool SdlVideo::keepPicture() {
    if (!renderer_ || !software_) return false;
    if (!kept_) {
        Uint32 format = 0;
        if (SDL_QueryTexture(backBuffer_, &format, nullptr, nullptr, nullptr) != 0) return false;
        kept_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (!kept_) return false;
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, kept_);
    const bool copied = SDL_RenderCopy(renderer_, backBuffer_, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, backBuffer_);
    return copied;
}

bool SdlVideo::restorePicture() {
    return renderer_ && kept_ && SDL_RenderCopy(renderer_, kept_, nullptr, nullptr) == 0;
}

bool SdlVideo::outputAsLastShown() const {
    // The window's pixels: the renderer's output size would be the back buffer's.
    int w = -1, h = -1;
    if (!window_) return false;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w == shownW_ && h == shownH_;
}

void SdlVideo::toScreen(int windowX, int windowY, int* x, int* y) const {
    int windowW = width_, windowH = height_;
    if (window_) SDL_GetWindowSize(window_, &windowW, &windowH);
    const Picture picture = pictureIn(windowW, windowH);
    const int inX = windowX - picture.x, inY = windowY - picture.y;
    if (inX < 0 || inY < 0 || inX >= picture.w || inY >= picture.h) {
        // On a bar, or beyond the window while a button is held.
        *x = *y = -1;
        return;
    }
    *x = static_cast<int>(static_cast<long long>(inX) * width_ / picture.w);
    *y = static_cast<int>(static_cast<long long>(inY) * height_ / picture.h);
}

void SdlVideo::toggleFullScreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    if (SDL_SetWindowFullscreen(window_, full ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) {
        log_.failure(std::string("cannot change to ") + (full ? "a window: " : "full screen: ") + SDL_GetError());
        return;
    }
    // Not every video driver gives the window its old size back by itself.
    if (full && windowedW_ > 0 && windowedH_ > 0) SDL_SetWindowSize(window_, windowedW_, windowedH_);
    log_.info(full ? "screen: windowed" : "screen: full screen");
}

bool SdlVideo::fullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

int SdlVideo::setBright(int red, int green, int blue) {
    brightR_ = clampByte(red);
    brightG_ = clampByte(green);
    brightB_ = clampByte(blue);
    return 0;
}

int SdlVideo::setBlendMode(int mode, int param) {
    if (mode < DX_BLENDMODE_NOBLEND || mode > DX_BLENDMODE_ADD) return -1;
    blendMode_ = mode;
    blendParam_ = clampByte(param);
    return 0;
}

void SdlVideo::setDrawState(const DrawState& state) {
    setBlendMode(state.blendMode, state.blendParam);
    setBright(state.red, state.green, state.blue);
}

bool SdlVideo::blendsToNothing(unsigned int color) const {
    // Without blending every draw replaces what is below.
    if (blendMode_ == DX_BLENDMODE_NOBLEND) return false;
    if (blendParam_ == 0) return true;
    if (blendMode_ != DX_BLENDMODE_ADD) return false;
    // Additive: a colour that brightness turns black adds nothing.
    return static_cast<int>((color >> 16) & 0xFF) * brightR_ / 255 == 0 &&
           static_cast<int>((color >> 8) & 0xFF) * brightG_ / 255 == 0 &&
           static_cast<int>(color & 0xFF) * brightB_ / 255 == 0;
}

bool SdlVideo::offScreen(double left, double top, double right, double bottom) const {
    // A pixel's margin for rounding and for filtering at the edges.
    return right < -1.0 || bottom < -1.0 || left > width_ + 1.0 || top > height_ + 1.0;
}

void SdlVideo::applyTextureState(SDL_Texture* texture, TextureState& state, bool ownAlpha, bool opaque,
                                 unsigned int color) const {
    const int red = static_cast<int>((color >> 16) & 0xFF) * brightR_ / 255;
    const int green = static_cast<int>((color >> 8) & 0xFF) * brightG_ / 255;
    const int blue = static_cast<int>(color & 0xFF) * brightB_ / 255;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    int alpha = 255;
    if (blendMode_ == DX_BLENDMODE_NOBLEND) {
        // Without blending only the image's own transparency is honoured.
        mode = ownAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    } else {
        mode = blendMode_ == DX_BLENDMODE_ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        alpha = blendParam_;
    }
    // Blending an opaque picture at full opacity replaces what is below; a
    // software renderer copies it many times faster than it blends.
    if (opaque && mode == SDL_BLENDMODE_BLEND && alpha == 255) mode = SDL_BLENDMODE_NONE;
    const int colorMod = red << 16 | green << 8 | blue;
    if (state.colorMod != colorMod) {
        SDL_SetTextureColorMod(texture, static_cast<Uint8>(red), static_cast<Uint8>(green),
                               static_cast<Uint8>(blue));
        state.colorMod = colorMod;
    }
    if (state.alphaMod != alpha) {
        SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(alpha));
        state.alphaMod = alpha;
    }
    if (state.blendMode != static_cast<int>(mode)) {
        SDL_SetTextureBlendMode(texture, mode);
        state.blendMode = static_cast<int>(mode);
    }
}

SdlVideo::Graph* SdlVideo::findGraph(int handle) {
    if (handle == lastHandle_) return lastGraph_;
    const auto found = graphs_.find(handle);
    if (found == graphs_.end()) return nullptr;
    // Map nodes stay put while others come and go; only erasing this one
    // (deleteGraph, close) ends the shortcut.
    lastHandle_ = handle;
    lastGraph_ = &found->second;
    return lastGraph_;
}

SDL_Texture* SdlVideo::opaqueTexture(Pixels& pixels) {
    if (!pixels.translucent) return pixels.texture;
    if (pixels.opaque) return pixels.opaque;
    if (!pixels.surface) return pixels.texture;
    SDL_Surface* copy = pixels.surface;
    if (SDL_LockSurface(copy) == 0) {
        for (int row = 0; row < copy->h; ++row) {
            auto* pixel = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(copy->pixels) +
                                                           row * copy->pitch);
            for (int column = 0; column < copy->w; ++column) pixel[column] |= 0xFF000000u;
        }
        SDL_UnlockSurface(copy);
        pixels.opaque = opaqueTextureFrom(copy);
        if (pixels.opaque) SDL_SetTextureScaleMode(pixels.opaque, SDL_ScaleModeLinear);
    }
    SDL_FreeSurface(pixels.surface);
    pixels.surface = nullptr;
    return pixels.opaque ? pixels.opaque : pixels.texture;
}

SDL_Texture* SdlVideo::opaqueTextureFrom(SDL_Surface* surface) {
    // For the software renderer, in the back buffer's format without alpha:
    // drawn whole it is then copied rather than converted, and under an
    // opacity blended many times faster than a picture with an alpha channel.
    Uint32 format = 0;
    if (software_ && SDL_QueryTexture(backBuffer_, &format, nullptr, nullptr, nullptr) == 0 &&
        SDL_ISPIXELFORMAT_ALPHA(format) == SDL_FALSE) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, format, 0)) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, converted);
            SDL_FreeSurface(converted);
            return texture;
        }
    }
    return SDL_CreateTextureFromSurface(renderer_, surface);
}

bool SdlVideo::graphShowsNothing(const Graph& graph, int x, int y, double exRate, double angle) const {
    const bool whole = exRate == 1.0 && angle == 0.0;
    const double w = graph.w * exRate;
    const double h = graph.h * exRate;
    // Half the extent the turned image can reach from its centre.
    const double reach = angle == 0.0 ? 0.0 : std::sqrt(w * w + h * h) / 2.0;
    const double reachX = angle == 0.0 ? w / 2.0 : reach;
    const double reachY = angle == 0.0 ? h / 2.0 : reach;
    return blendsToNothing(0xFFFFFF) || (!whole && (!(w > 0.0) || !(h > 0.0))) ||
           offScreen(x - reachX, y - reachY, x + reachX, y + reachY);
}

bool SdlVideo::leavesOutGraph(int x, int y, double exRate, double angle, int handle) {
    if (!renderer_ || !std::isfinite(exRate) || !std::isfinite(angle)) return false;
    const Graph* graph = findGraph(handle);
    if (!graph || !graphShowsNothing(*graph, x, y, exRate, angle)) return false;
    ++drawsSkipped_;
    return true;
}

bool SdlVideo::leavesOutBox(int x1, int y1, int x2, int y2, unsigned int color) {
    if (!renderer_ || !boxShowsNothing(x1, y1, x2, y2, color)) return false;
    ++drawsSkipped_;
    return true;
}

bool SdlVideo::leavesOutColour(unsigned int color) {
    if (!renderer_ || !blendsToNothing(color)) return false;
    ++drawsSkipped_;
    return true;
}

int SdlVideo::drawGraph(int x, int y, double exRate, double angle, int handle, bool trans, bool turn) {
    if (!renderer_) return -1;
    Graph* found = findGraph(handle);
    if (!found) return -1;
    const Graph& graph = *found;
    if (!std::isfinite(exRate) || !std::isfinite(angle)) return -1;
    const bool whole = exRate == 1.0 && angle == 0.0;
    const double w = graph.w * exRate;
    const double h = graph.h * exRate;
    if (graphShowsNothing(graph, x, y, exRate, angle)) {
        ++drawsSkipped_;
        return 0;
    }
    // Too large for the renderer's arithmetic.
    if (!whole && (w > maxDrawSize || h > maxDrawSize)) return 0;
    Pixels& pixels = *graph.pixels;
    // An opaque copy only matters when a blend mode uses the alpha.
    const bool useOpaque = !trans && blendMode_ != DX_BLENDMODE_NOBLEND;
    SDL_Texture* texture = useOpaque ? opaqueTexture(pixels) : pixels.texture;
    TextureState& state = texture == pixels.opaque ? pixels.opaqueState : pixels.textureState;
    applyTextureState(texture, state, trans, !pixels.translucent || texture == pixels.opaque, 0xFFFFFF);
    const SDL_Rect source{graph.x, graph.y, graph.w, graph.h};
    const SDL_RendererFlip flip = turn ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    countDraw();
    if (whole) {
        // Whole pixels: an odd size keeps its centre pixel on (x, y).
        const SDL_Rect target{x - graph.w / 2, y - graph.h / 2, graph.w, graph.h};
        return SDL_RenderCopyEx(renderer_, texture, &source, &target, 0.0, nullptr, flip) == 0 ? 0 : -1;
    }
    const SDL_FRect target{static_cast<float>(x - w / 2.0), static_cast<float>(y - h / 2.0),
                           static_cast<float>(w), static_cast<float>(h)};
    const double degrees = angle * 180.0 / std::numbers::pi;
    return SDL_RenderCopyExF(renderer_, texture, &source, &target, degrees, nullptr, flip) == 0 ? 0 : -1;
}

int SdlVideo::drawTinted(SDL_Texture* texture, TextureState& state, int x, int y, int w, int h,
                         unsigned int color) {
    if (!renderer_ || !texture) return -1;
    if (w <= 0 || h <= 0 || blendsToNothing(color) || offScreen(x, y, x + w, y + h)) {
        ++drawsSkipped_;
        return 0;
    }
    applyTextureState(texture, state, true, false, color);
    const SDL_Rect target{x, y, w, h};
    countDraw();
    return SDL_RenderCopy(renderer_, texture, nullptr, &target) == 0 ? 0 : -1;
}

void SdlVideo::countDraw() {
    if (++drawsRendered_ % kDrawsPerBatch == 0 && software_) SDL_RenderFlush(renderer_);
}

SdlVideo::Box SdlVideo::cutBox(int x1, int y1, int x2, int y2) const {
    // Cut to just outside the screen: edges beyond it stay unseen, and the
    // sizes cannot overflow.
    const auto cut = [](int value, int size) { return std::clamp(value, -1, size + 1); };
    const int left = cut(std::min(x1, x2), width_), right = cut(std::max(x1, x2), width_);
    const int top = cut(std::min(y1, y2), height_), bottom = cut(std::max(y1, y2), height_);
    return {left, top, right, bottom};
}

bool SdlVideo::boxShowsNothing(int x1, int y1, int x2, int y2, unsigned int color) const {
    const Box box = cutBox(x1, y1, x2, y2);
    return box.right <= box.left || box.bottom <= box.top || blendsToNothing(color);
}

int SdlVideo::drawBox(int x1, int y1, int x2, int y2, unsigned int color, bool fill) {
    if (!renderer_) return -1;
    const auto [left, top, right, bottom] = cutBox(x1, y1, x2, y2);
    const int w = right - left, h = bottom - top;
    if (boxShowsNothing(x1, y1, x2, y2, color)) {
        ++drawsSkipped_;
        return 0;
    }
    const int red = static_cast<int>((color >> 16) & 0xFF) * brightR_ / 255;
    const int green = static_cast<int>((color >> 8) & 0xFF) * brightG_ / 255;
    const int blue = static_cast<int>(color & 0xFF) * brightB_ / 255;
    const int alpha = blendMode_ == DX_BLENDMODE_NOBLEND ? 255 : blendParam_;
    // A colour blended at full opacity replaces what is below.
    const bool replaces = blendMode_ == DX_BLENDMODE_NOBLEND || (blendMode_ == DX_BLENDMODE_ALPHA && alpha == 255);
    const SDL_BlendMode mode = replaces                           ? SDL_BLENDMODE_NONE
                               : blendMode_ == DX_BLENDMODE_ADD ? SDL_BLENDMODE_ADD
                                                                : SDL_BLENDMODE_BLEND;
    countDraw();
    if (fill && mode == SDL_BLENDMODE_BLEND && software_)
        return blendBox(left, top, w, h, static_cast<std::uint32_t>(red << 16 | green << 8 | blue), alpha);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(red), static_cast<Uint8>(green),
                           static_cast<Uint8>(blue), static_cast<Uint8>(alpha));
    if (fill) {
        const SDL_Rect rect{left, top, w, h};
        return SDL_RenderFillRect(renderer_, &rect) == 0 ? 0 : -1;
    }
    // Four edges that do not overlap, so that no pixel is blended twice.
    SDL_Rect edges[4];
    int count = 0;
    edges[count++] = {left, top, w, 1};
    if (h > 1) edges[count++] = {left, bottom - 1, w, 1};
    if (h > 2) {
        edges[count++] = {left, top + 1, 1, h - 2};
        if (w > 1) edges[count++] = {right - 1, top + 1, 1, h - 2};
    }
    return SDL_RenderFillRects(renderer_, edges, count) == 0 ? 0 : -1;
}

int SdlVideo::blendBox(int x, int y, int w, int h, std::uint32_t rgb, int alpha) {
    // The software renderer blends a filled rectangle pixel by pixel, a
    // picture without an alpha channel under one opacity many times faster:
    // the box is drawn as a part of such a picture in its colour.
    if (!boxFill_) {
        boxFill_ = SDL_CreateTexture(renderer_, boxFormat_, SDL_TEXTUREACCESS_STREAMING, width_ + 2,
                                     height_ + 2);
        if (!boxFill_) return -1;
        SDL_SetTextureBlendMode(boxFill_, SDL_BLENDMODE_BLEND);
        boxFillW_ = boxFillH_ = 0;
    }
    // Only as much is filled as the boxes of this colour have needed.
    if (rgb != boxFillRgb_) boxFillW_ = boxFillH_ = 0;
    if (w > boxFillW_ || h > boxFillH_) {
        const SDL_Rect part{0, 0, std::max(w, boxFillW_), std::max(h, boxFillH_)};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(boxFill_, &part, &pixels, &pitch) != 0) return -1;
        // Blue first in a page's format.
        const std::uint32_t pixel =
            boxFormat_ == SDL_PIXELFORMAT_BGR888 ? (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF) : rgb;
        for (int row = 0; row < part.h; ++row)
            std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + row * pitch), part.w,
                        pixel);
        SDL_UnlockTexture(boxFill_);
        boxFillRgb_ = rgb;
        boxFillW_ = part.w;
        boxFillH_ = part.h;
    }
    SDL_SetTextureAlphaMod(boxFill_, static_cast<Uint8>(alpha));
    const SDL_Rect source{0, 0, w, h};
    const SDL_Rect target{x, y, w, h};
    return SDL_RenderCopy(renderer_, boxFill_, &source, &target) == 0 ? 0 : -1;
}

std::string SdlVideo::sizeProblem(std::int64_t width, std::int64_t height) const {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width > maxTextureWidth_ || height > maxTextureHeight_)
        return "too large: " + size + ", more than the " + std::to_string(maxTextureWidth_) + " x " +
               std::to_string(maxTextureHeight_) + " a texture holds";
    // As the decoder makes them, 4 bytes a pixel.
    const auto megabytes = [](std::int64_t pixels) { return std::to_string((pixels * 4 + (1 << 19)) >> 20) + " MB"; };
    const std::int64_t left = std::max<std::int64_t>(pixelBudget_ - pixelsHeld_, 0);
    if (width * height > left)
        return "too large: " + size + " take " + megabytes(width * height) + ", more than the " + megabytes(left) +
               " left of the " + megabytes(pixelBudget_) + " images may hold";
    return {};
}

int SdlVideo::loadGraph(const std::string& path) {
    if (!renderer_) return -1;
    const auto refuse = [&](const std::string& why) {
        log_.failure("cannot load image " + path + ": " + why);
        return -1;
    };
    std::string why;
    SDL_RWops* stream = openRegularStream(path, why);
    if (!stream) return refuse(why);
    // The size comes from the header, before the decoder allocates for it.
    const ImageHeader header = readImageHeader(stream);
    if (!header.ok() || !(why = sizeProblem(header.width, header.height)).empty()) {
        SDL_RWclose(stream);
        return refuse(header.ok() ? why : header.problem);
    }
    SDL_Surface* loaded = decodeImage(stream, header);
    SDL_RWclose(stream);
    if (!loaded) return refuse(std::string("damaged: ") + IMG_GetError());
    if (loaded->w != header.width || loaded->h != header.height) {
        const std::string size = std::to_string(loaded->w) + " x " + std::to_string(loaded->h);
        SDL_FreeSurface(loaded);
        return refuse("damaged: it decodes to " + size + " pixels, not the size its header gives");
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, pictureFormat_, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return refuse(std::string("cannot convert it: ") + SDL_GetError());
    auto pixels = std::make_shared<Pixels>();
    pixels->translucent = hasTranslucentPixels(surface);
    pixels->texture =
        pixels->translucent ? SDL_CreateTextureFromSurface(renderer_, surface) : opaqueTextureFrom(surface);
    const int w = surface->w, h = surface->h;
    if (pixels->translucent)
        pixels->surface = surface;
    else
        SDL_FreeSurface(surface);
    if (!pixels->texture) return refuse(std::string("cannot keep it: ") + SDL_GetError());
    pixels->held = &pixelsHeld_;
    pixels->count = std::int64_t{w} * h;
    pixelsHeld_ += pixels->count;
    SDL_SetTextureScaleMode(pixels->texture, SDL_ScaleModeLinear);
    // Handles are never reused, so a stale one can never reach a newer image.
    if (nextGraph_ == INT32_MAX) return -1;
    const int handle = nextGraph_++;
    graphs_.emplace(handle, Graph{std::move(pixels), 0, 0, w, h});
    return handle;
}

int SdlVideo::deriveGraph(int x, int y, int width, int height, int source) {
    const Graph* found = findGraph(source);
    if (!found) return -1;
    const Graph& base = *found;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || width > base.w - x || height > base.h - y)
        return -1;
    if (nextGraph_ == INT32_MAX) return -1;
    const int handle = nextGraph_++;
    graphs_.emplace(handle, Graph{base.pixels, base.x + x, base.y + y, width, height});
    return handle;
}

int SdlVideo::deleteGraph(int handle) {
    if (handle == lastHandle_) {
        lastHandle_ = -1;
        lastGraph_ = nullptr;
    }
    return graphs_.erase(handle) == 1 ? 0 : -1;
}

int SdlVideo::graphSize(int handle, int* width, int* height) const {
    const auto found = graphs_.find(handle);
    const bool known = found != graphs_.end();
    if (width) *width = known ? found->second.w : 0;
    if (height) *height = known ? found->second.h : 0;
    return known ? 0 : -1;
}

std::uint32_t SdlVideo::readPixel(int x, int y) const {
    if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint32_t pixel = 0;
    const SDL_Rect rect{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
    return pixel & 0xFFFFFFu;
}

std::uint32_t SdlVideo::readPresentedPixel(int x, int y) const {
    if (!renderer_ || x < 0 || y < 0) return 0;
    std::uint32_t pixel = 0;
    const SDL_Rect rect{x, y, 1, 1};
    SDL_SetRenderTarget(renderer_, nullptr);
    const bool read = SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0;
    SDL_SetRenderTarget(renderer_, backBuffer_);
    return read ? pixel & 0xFFFFFFu : 0;
}

}  // namespace platform
