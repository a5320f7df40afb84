#pragma once
// The window, its renderer and the back buffer everything is drawn to, the
// image handles and the drawing state (blend mode, brightness) every draw
// applies.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Platform.h"
#include "platform/sdl/FlipPacer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

class Log;

class SdlVideo {
public:
    // What was last set on one texture, so that a draw under unchanged state
    // makes no state call. Starts unknown: the first draw sets everything.
    struct TextureState {
        int colorMod = -1;  // 0xRRGGBB
        int alphaMod = -1;
        int blendMode = -1;
    };

    explicit SdlVideo(Log& log);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Before open.
    void setMode(int width, int height);
    void setWindowed(bool windowed) { windowed_ = windowed; }
    void setVSync(bool on);
    // UTF-8; retitles an open window.
    void setTitle(const std::string& title);

    // The video subsystem must be up. False when no window can be opened.
    bool open();
    // Frees every image, the renderer and the window.
    void close();
    bool isOpen() const { return renderer_ != nullptr; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Whether that is SDL's software renderer.
    bool software() const { return software_; }
    // Why that renderer: "SDL's choice", "as SDL_RENDER_DRIVER=... asks", ...
    const std::string& rendererReason() const { return rendererReason_; }
    void hideWindow();
    // Forgets the window without destroying it: with its display gone, SDL
    // would wait forever for the window system to confirm.
    void abandonWindow() { window_ = nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    int clear();
    // Shows the back buffer; with a pacer armed, draws it first and lets the
    // pacer hold the showing.
    int flip();
    void setPacer(FlipPacer* pacer) { pacer_ = pacer; }
    // Whether the window is still the size in pixels the last flip filled,
    // false before the first: a flip left out then shows what it would.
    bool outputAsLastShown() const;
    int setBright(int red, int green, int blue);
    int setBlendMode(int mode, int param);
    // The state every draw applies, as the two calls above left it.
    struct DrawState {
        int blendMode, blendParam, red, green, blue;
    };
    DrawState drawState() const { return {blendMode_, blendParam_, brightR_, brightG_, brightB_}; }
    void setDrawState(const DrawState& state);
    int drawGraph(int x, int y, double exRate, double angle, int handle, bool trans, bool turn);
    int drawBox(int x1, int y1, int x2, int y2, unsigned int color, bool fill);
    // Draws a texture that carries its own alpha (text) under the current state,
    // tinted by colour; `state` is what the caller's texture was last given.
    int drawTinted(SDL_Texture* texture, TextureState& state, int x, int y, int w, int h,
                   unsigned int color);

    // The back buffer as it is now, kept to be drawn back whole later
    // (restorePicture), under the software renderer, where that one copy
    // costs less than drawing again what it shows. False elsewhere, or
    // when it cannot be kept.
    bool keepPicture();
    bool restorePicture();

    // Whether a draw of that could change no pixel (nothing to see under the
    // blend state, no size, wholly off the screen): then it counts as left
    // out and need not be drawn. False for what draws nothing because it
    // fails (an unknown handle).
    bool leavesOutGraph(int x, int y, double exRate, double angle, int handle);
    bool leavesOutBox(int x1, int y1, int x2, int y2, unsigned int color);
    // The same for anything in this colour (text).
    bool leavesOutColour(unsigned int color);

    // Host path, UTF-8. PNG, BMP or JPEG; refused before decoding when its
    // header gives more than a texture or the images' pixel budget holds.
    int loadGraph(const std::string& path);
    int deriveGraph(int x, int y, int width, int height, int source);
    int deleteGraph(int handle);
    int graphSize(int handle, int* width, int* height) const;
    int graphCount() const { return static_cast<int>(graphs_.size()); }
    // Pixels all loaded images may hold together, and what they hold now.
    // 32 Mpixel, 128 MB decoded at 4 bytes a pixel, as much as sounds may
    // hold: nine times the 3.5 Mpixel of every picture the gallery has (the
    // demo shows 1.3). An image costs up to 8 bytes a pixel (its texture, and
    // the pixels kept for an opaque copy), and while it is decoded 12.
    static constexpr std::int64_t kDefaultPixelBudget = std::int64_t{32} << 20;
    void setPixelBudget(std::int64_t pixels) { pixelBudget_ = pixels; }
    std::int64_t pixelBudget() const { return pixelBudget_; }
    std::int64_t pixelsHeld() const { return pixelsHeld_; }

    // The largest texture the renderer makes; a smaller one may be set for tests.
    int maxTextureWidth() const { return maxTextureWidth_; }
    int maxTextureHeight() const { return maxTextureHeight_; }
    void setMaxTextureSize(int width, int height) {
        maxTextureWidth_ = width;
        maxTextureHeight_ = height;
    }

    // Window coordinates to back-buffer coordinates; (-1, -1) off the picture.
    void toScreen(int windowX, int windowY, int* x, int* y) const;

    // Full screen on the desktop's resolution, or back to the window.
    void toggleFullScreen();
    bool fullScreen() const;

    // Where flip shows the back buffer in an output of that size: scaled to
    // fit and centred, with black bars; `whole` when scaled by a whole number.
    struct Picture {
        int x = 0, y = 0, w = 0, h = 0;
        bool whole = false;
    };
    Picture pictureIn(int outputW, int outputH) const;

    // For tests: the back buffer pixel at (x, y) as 0xRRGGBB, 0 outside it.
    std::uint32_t readPixel(int x, int y) const;
    // For tests, under the software renderer: the window's pixel at (x, y)
    // as the last flip showed it.
    std::uint32_t readPresentedPixel(int x, int y) const;

    // Draws handed to the renderer, and draws left out because they could
    // change no pixel (nothing to see under the blend state, no size, or
    // wholly off the screen). Failed draws count in neither.
    std::uint64_t drawsRendered() const { return drawsRendered_; }
    std::uint64_t drawsSkipped() const { return drawsSkipped_; }

private:
    struct Pixels;
    struct Graph {
        std::shared_ptr<Pixels> pixels;
        int x, y, w, h;
    };

    // Makes renderer_ as the renderer choice has it; says why.
    std::string makeRenderer();
    Graph* findGraph(int handle);
    bool graphShowsNothing(const Graph& graph, int x, int y, double exRate, double angle) const;
    // A box cut to just outside the screen.
    struct Box {
        int left, top, right, bottom;
    };
    Box cutBox(int x1, int y1, int x2, int y2) const;
    bool boxShowsNothing(int x1, int y1, int x2, int y2, unsigned int color) const;
    SDL_Texture* opaqueTexture(Pixels& pixels);
    // A texture of a surface whose every pixel is opaque.
    SDL_Texture* opaqueTextureFrom(SDL_Surface* surface);
    // True when, under the current blend state, a draw in this colour leaves
    // every pixel as it was.
    bool blendsToNothing(unsigned int color) const;
    // True when no part of the box [left, right) x [top, bottom) is on the screen.
    bool offScreen(double left, double top, double right, double bottom) const;
    // `opaque`: the texture has no translucent pixel.
    void applyTextureState(SDL_Texture* texture, TextureState& state, bool ownAlpha, bool opaque,
                           unsigned int color) const;
    // A filled box under alpha blending, on the software renderer.
    int blendBox(int x, int y, int w, int h, std::uint32_t rgb, int alpha);
    // Counts a draw about to be handed over. The software renderer also
    // draws every so many at once rather than all at the flip: a crowded
    // frame then spends its time between the game's draw calls, where the
    // game can still see a request and stop.
    void countDraw();
    // Why an image of that size cannot be loaded, empty when it can.
    std::string sizeProblem(std::int64_t width, std::int64_t height) const;

    Log& log_;
    int width_ = 640;
    int height_ = 480;
    bool windowed_ = false;
    bool vsync_ = false;
    std::string title_;
    std::string rendererReason_;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FlipPacer* pacer_ = nullptr;
    SDL_Texture* backBuffer_ = nullptr;
    SDL_Texture* kept_ = nullptr;
    // Drawn by SDL's software renderer, which blends pixel by pixel.
    bool software_ = false;
    // The SDL pixel formats pictures with alpha are kept in and boxes are
    // filled from; set by open.
    std::uint32_t pictureFormat_ = 0;
    std::uint32_t boxFormat_ = 0;
    // Software-rendered boxes: its top-left boxFillW_ x boxFillH_ hold boxFillRgb_.
    SDL_Texture* boxFill_ = nullptr;
    std::uint32_t boxFillRgb_ = 0;
    int boxFillW_ = 0, boxFillH_ = 0;
    // The back buffer's SDL_ScaleMode as last set for showing it; -1 unset.
    int presentScaleMode_ = -1;
    // The window's size in pixels at the last flip; -1 before the first.
    int shownW_ = -1, shownH_ = -1;
    // The window's size before it went full screen; the screen's at first.
    int windowedW_ = 0, windowedH_ = 0;

    int blendMode_ = DX_BLENDMODE_NOBLEND;
    int blendParam_ = 255;
    int brightR_ = 255, brightG_ = 255, brightB_ = 255;

    static constexpr int kDefaultMaxTextureSide = 16384;
    int maxTextureWidth_ = kDefaultMaxTextureSide;
    int maxTextureHeight_ = kDefaultMaxTextureSide;
    std::int64_t pixelBudget_ = kDefaultPixelBudget;
    std::int64_t pixelsHeld_ = 0;

    std::unordered_map<int, Graph> graphs_;
    int nextGraph_ = 1;
    // The last handle looked up: runs of draws of one image skip the map.
    int lastHandle_ = -1;
    Graph* lastGraph_ = nullptr;

    std::uint64_t drawsRendered_ = 0;
    static constexpr std::uint64_t kDrawsPerBatch = 256;
    std::uint64_t drawsSkipped_ = 0;
};

}  // namespace platform
