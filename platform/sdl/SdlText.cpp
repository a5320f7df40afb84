#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/sdl/FontMatch.h"
#include "platform/sdl/SdlLog.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SjisText.h"

namespace platform {

namespace {

constexpr int largestSize = 512;

}  // namespace

std::size_t SdlText::KeyHash::operator()(const KeyView& key) const {
    const std::size_t text = std::hash<std::string_view>{}(key.text);
    return text ^ (static_cast<std::size_t>(key.size) * 0x9E3779B97F4A7C15ull + (text << 6) + (text >> 2));
}

SdlText::SdlText(SdlLog& log, SdlVideo& video, std::size_t capacity)
    : log_(log), video_(video), capacity_(std::max<std::size_t>(capacity, 1)) {}

SdlText::~SdlText() { close(); }

std::string SdlText::findFont() {
    // The closest match may be any font at all; only one that covers Japanese will do.
    return matchFontFile("IPAGothic:lang=ja", "ja");
}

void SdlText::setFontFile(const std::string& path) {
    close();
    fontFile_ = path;
    fontChosen_ = true;
    missingReported_ = false;
}

void SdlText::open() {
    if (opened_) return;
    opened_ = true;
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            log_.failure(std::string("cannot start the font engine: ") + TTF_GetError());
            return;
        }
        ttfStarted_ = true;
    }
    if (!fontChosen_) {
        fontFile_ = findFont();
        fontChosen_ = true;
    }
    if (!fontFile_.empty()) log_.info("font file: " + fontFile_);
}

void SdlText::clearCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

void SdlText::close() {
    clearCache();
    for (auto& [size, handle] : fonts_)
        if (handle) TTF_CloseFont(handle);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    opened_ = false;
}

int SdlText::setSize(int size) {
    size_ = size <= 0 ? defaultSize : std::min(size, largestSize);
    return 0;
}

TTF_Font* SdlText::font(int size) {
    if (const auto found = fonts_.find(size); found != fonts_.end()) return found->second;
    TTF_Font* handle = nullptr;
    if (ttfStarted_ && !fontFile_.empty()) {
        handle = TTF_OpenFont(fontFile_.c_str(), size);
        if (!handle) log_.failure("cannot open font " + fontFile_ + ": " + TTF_GetError());
    }
    // A failure is kept too, so that it is not retried every frame.
    fonts_.emplace(size, handle);
    return handle;
}

SdlText::Entry SdlText::render(std::string_view text, int size) {
    Entry entry;
    ++rendered_;
    TTF_Font* handle = font(size);
    if (!handle) return entry;
    const std::string utf8 = sjisToUtf8(text);
    // White glyphs; the colour comes with each draw.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(handle, utf8.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) return entry;
    entry.texture = SDL_CreateTextureFromSurface(video_.renderer(), surface);
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    return entry;
}

void SdlText::evictOldest() {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    if (oldest == entries_.end()) return;
    if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
    entries_.erase(oldest);
}

int SdlText::draw(int x, int y, const char* text, unsigned int color) {
    if (!text || !video_.isOpen() || !opened_) return -1;
    if (fontFile_.empty()) {
        if (!missingReported_) log_.failure("no Japanese font found; text is not drawn");
        missingReported_ = true;
        return -1;
    }
    const std::string_view bytes(text, std::strlen(text));
    if (bytes.empty()) return 0;
    auto found = entries_.find(KeyView{bytes, size_});
    if (found == entries_.end()) {
        if (entries_.size() >= capacity_) evictOldest();
        found = entries_.emplace(Key{std::string(bytes), size_}, render(bytes, size_)).first;
    }
    Entry& entry = found->second;
    entry.lastUse = ++clock_;
    if (!entry.texture) return -1;
    return video_.drawTinted(entry.texture, entry.state, x, y, entry.w, entry.h, color);
}

}  // namespace platform
