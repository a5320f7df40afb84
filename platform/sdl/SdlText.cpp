#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/host/Log.h"
#include "platform/host/SjisText.h"
#include "platform/sdl/FontMatch.h"
#include "platform/sdl/SdlRegularStream.h"
#include "platform/sdl/SdlVideo.h"

namespace platform {

namespace {

constexpr int largestSize = 512;
// Bytes a cached string's key has room for before it needs more: a long line
// (256 keys of this size are 128 kB).
constexpr std::size_t keyRoom = 512;

}  // namespace

std::size_t SdlText::KeyHash::operator()(const KeyView& key) const {
    const std::size_t text = std::hash<std::string_view>{}(key.text);
    return text ^ (static_cast<std::size_t>(key.size) * 0x9E3779B97F4A7C15ull + (text << 6) + (text >> 2));
}

SdlText::SdlText(Log& log, SdlVideo& video, std::size_t capacity)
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
    // Every node the cache will hold, made now.
    entries_.reserve(capacity_);
    spare_.reserve(capacity_);
    while (spare_.size() < capacity_) spare_.push_back(newNode());
    utf8_.reserve(keyRoom * 3);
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
    spare_.clear();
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
        std::string why;
        if (SDL_RWops* stream = openRegularStream(fontFile_, why)) {
            // Frees the stream, also when it fails; the font reads from it.
            handle = TTF_OpenFontRW(stream, 1, size);
            if (!handle) why = std::string("not a font it can read (") + TTF_GetError() + ")";
        }
        if (!handle) log_.failure("cannot open font " + fontFile_ + ": " + why);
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
    if (utf8Input_)
        utf8_.assign(text);
    else
        sjisToUtf8(text, utf8_);
    // White glyphs; the colour comes with each draw.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(handle, utf8_.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) return entry;
    entry.texture = SDL_CreateTextureFromSurface(video_.renderer(), surface);
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    return entry;
}

SdlText::Cache::node_type SdlText::newNode() {
    // Made through the cache itself, the one way to get a node of its type;
    // no real entry has a size below zero.
    Key key{std::string(), -1};
    key.text.reserve(keyRoom);
    return entries_.extract(entries_.emplace(std::move(key), Entry{}).first);
}

SdlText::Cache::node_type SdlText::freeNode() {
    if (entries_.empty() && spare_.empty()) return newNode();
    if (!spare_.empty()) {
        Cache::node_type node = std::move(spare_.back());
        spare_.pop_back();
        return node;
    }
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    Cache::node_type node = entries_.extract(oldest);
    if (node.mapped().texture) SDL_DestroyTexture(node.mapped().texture);
    node.mapped() = Entry{};
    return node;
}

void SdlText::setUtf8(bool utf8) {
    if (utf8 == utf8Input_) return;
    utf8Input_ = utf8;
    // The same bytes now stand for other characters: nothing cached still holds.
    while (!entries_.empty()) {
        Cache::node_type node = entries_.extract(entries_.begin());
        if (node.mapped().texture) SDL_DestroyTexture(node.mapped().texture);
        node.mapped() = Entry{};
        spare_.push_back(std::move(node));
    }
}

bool SdlText::ready() {
    if (!video_.isOpen() || !opened_) return false;
    if (fontFile_.empty()) {
        if (!missingReported_) log_.failure("no Japanese font found; text is not drawn");
        missingReported_ = true;
        return false;
    }
    return true;
}

SdlText::Entry& SdlText::lookup(std::string_view text, int size) {
    auto found = entries_.find(KeyView{text, size});
    if (found == entries_.end()) {
        Cache::node_type node = freeNode();
        node.key().text.assign(text);
        node.key().size = size;
        node.mapped() = render(text, size);
        found = entries_.insert(std::move(node)).position;
    }
    Entry& entry = found->second;
    entry.lastUse = ++clock_;
    return entry;
}

int SdlText::draw(int x, int y, const char* text, unsigned int color) {
    if (!text || !ready()) return -1;
    const std::string_view bytes(text, std::strlen(text));
    if (bytes.empty()) return 0;
    Entry& entry = lookup(bytes, size_);
    if (!entry.texture) return -1;
    return video_.drawTinted(entry.texture, entry.state, x, y, entry.w, entry.h, color);
}

int SdlText::width(const char* text, int size) {
    if (!text || !*text || !ready()) return 0;
    // Measured by making what a draw would show: the draw then finds it made.
    const Entry& entry = lookup(text, size > 0 ? std::min(size, largestSize) : size_);
    return entry.texture ? entry.w : 0;
}

}  // namespace platform
