/*
 * Finds a usable font once and turns text into canvases with it. The constructor keeps the first
 * pattern's path that SDL_ttf can open; render reopens that file at the requested size on each
 * call. Glyphs are drawn in white and only their alpha is used, as the weight for blending in the
 * caller's colour. Without a font, ok() is false and render gives a 1x1 canvas.
 */
#include "tools/assets/TextRenderer.h"

#include "platform/sdl/FontMatch.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace tx::assets {

std::string findFont(const std::string& pattern) { return platform::matchFontFile(pattern.c_str()); }

namespace {

// A matched path may still be a file SDL_ttf cannot read, so it is opened once as a trial; the
// size does not matter.
bool loadable(const std::string& path) {
    if (path.empty()) return false;
    TTF_Font* f = TTF_OpenFont(path.c_str(), 12);
    if (!f) return false;
    TTF_CloseFont(f);
    return true;
}

}  // namespace

TextRenderer::TextRenderer(const std::string& family, const std::string& fallback) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
    for (const std::string& pattern : {family, fallback}) {
        const std::string p = findFont(pattern);
        if (loadable(p)) {
            path_ = p;
            break;
        }
    }
}

// Leaves SDL_ttf running, since other renderers share it; main shuts it down.
TextRenderer::~TextRenderer() = default;

Canvas TextRenderer::render(const std::string& text, int pointSize, const Color& color, int tracking) const {
    TTF_Font* font = path_.empty() ? nullptr : TTF_OpenFont(path_.c_str(), pointSize);
    if (!font) return Canvas(1, 1);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);

    // Glyph by glyph when letters are spaced out; whole, with kerning, otherwise.
    std::vector<SDL_Surface*> glyphs;
    std::vector<int> advances;
    int width = 0;
    if (tracking == 0) {
        SDL_Surface* g = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        glyphs.push_back(g);
        advances.push_back(g ? g->w : 0);
        width = g ? g->w : 0;
    }
    for (size_t i = 0; tracking != 0 && i < text.size(); ++i) {
        // Takes one byte as one letter, so spaced text has to be ASCII.
        const char s[2] = {text[i], 0};
        SDL_Surface* g = TTF_RenderUTF8_Blended(font, s, SDL_Color{255, 255, 255, 255});
        int advance = 0;
        TTF_GlyphMetrics32(font, static_cast<Uint32>(static_cast<unsigned char>(text[i])), nullptr, nullptr, nullptr,
                           nullptr, &advance);
        glyphs.push_back(g);
        advances.push_back(advance);
        // No tracking after the last letter: three advances of 10 with tracking 4 make 38, and
        // padding brings the canvas to 42.
        width += advance + (i + 1 < text.size() ? tracking : 0);
    }
    const int height = TTF_FontHeight(font);
    const int pad = 2;
    Canvas out(std::max(1, width + 2 * pad), std::max(1, height + 2 * pad));
    int pen = pad;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        SDL_Surface* g = glyphs[i];
        if (g) {
            // RGBA32 fixes the byte order on every machine, so alpha is the fourth byte of each
            // pixel.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_RGBA32, 0);
            if (rgba) {
                for (int y = 0; y < rgba->h; ++y) {
                    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                    for (int x = 0; x < rgba->w; ++x) {
                        const float a = static_cast<float>(row[x * 4 + 3]) / 255.0f;
                        out.blend(pen + x, pad + y, color, a);
                    }
                }
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(g);
        }
        // Moves on even when a glyph failed to render, leaving a gap instead of shifting later
        // letters.
        pen += advances[i] + tracking;
    }
    TTF_CloseFont(font);
    return out;
}

}  // namespace tx::assets
