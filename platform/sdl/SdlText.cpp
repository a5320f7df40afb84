/*
 * Draws text by rasterising each distinct string and size once into white textures, which are
 * tinted as they are drawn. draw and width both go through ready and then lookup, which finds the
 * entry or has render make it with a font handle opened on first need for its size. The cache
 * recycles a fixed stock of map nodes made by open: a miss takes a spare one, or else evicts the
 * entry used longest ago. The textures belong to the renderer of the video object, so close has to
 * run while that renderer still exists.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/TextBytes.h"
#include "platform/host/Log.h"
#include "platform/host/SjisText.h"
#include "platform/sdl/FontMatch.h"
#include "platform/sdl/SdlRegularStream.h"
#include "platform/sdl/SdlVideo.h"

namespace platform {

namespace {

// Applied in both setSize and width, so fonts_ can hold no more than one handle for each size from
// 1 to 512.
constexpr int largestSize = 512;
// Bytes a cached string's key has room for before it needs more: a long line
// (256 keys of this size are 128 kB).
constexpr std::size_t keyRoom = 512;

bool startsCharacter(char byte) { return !text::isUtf8Continuation(static_cast<unsigned char>(byte)); }

// The start of a UTF-8 text, for a line that names it.
std::string opening(const std::string& utf8) {
    // The cut falls at the start of the 17th character, so 16 characters come back whole and 20
    // come back as the first 16 plus dots, with no character split.
    constexpr std::size_t shown = 16;
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i)
        if (startsCharacter(utf8[i]) && count++ == shown) return utf8.substr(0, i) + "...";
    return utf8;
}

}  // namespace

// The Key overload forwards here, so a stored key and a view of the same text and size hash alike.
// That lets lookup search with the caller's bytes without building a string.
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

// Closing drops the textures and handles made from the former font. Nothing is drawn until open is
// called again, and that open skips the search because the choice, even an empty one, is already
// made.
void SdlText::setFontFile(const std::string& path) {
    close();
    fontFile_ = path;
    fontChosen_ = true;
    missingReported_ = false;
}

void SdlText::open() {
    if (opened_) return;
    // Set before anything can fail, so a font engine that does not start is not tried again until
    // after a close.
    opened_ = true;
    // Every node the cache will hold, made now.
    entries_.reserve(capacity_);
    spare_.reserve(capacity_);
    while (spare_.size() < capacity_) spare_.push_back(newNode());
    // A half-width katakana is one byte in Shift_JIS and three in UTF-8, so a line of 512 bytes
    // may need 1536.
    utf8_.reserve(keyRoom * 3);
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            log_.failure(std::string("cannot start the font engine: ") + TTF_GetError());
            return;
        }
        ttfStarted_ = true;
    }
    // The choice outlives close, so opening again reuses the font path without another search.
    if (!fontChosen_) {
        fontFile_ = findFont();
        fontChosen_ = true;
    }
    if (!fontFile_.empty()) log_.info("font file: " + fontFile_);
}

void SdlText::clearCache() {
    for (auto& [key, entry] : entries_) freeTextures(entry);
    entries_.clear();
    spare_.clear();
}

void SdlText::close() {
    clearCache();
    // Failed sizes are stored as null and skipped; the real handles must be closed before TTF_Quit
    // ends the library they belong to.
    for (auto& [size, handle] : fonts_)
        if (handle) TTF_CloseFont(handle);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    opened_ = false;
}

int SdlText::setSize(int size) {
    // Zero or less selects the default, so 0 gives 16, while 600 gives 512.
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

// The entry is returned even when it holds no texture, and lookup caches it as it is. A text that
// cannot be drawn therefore logs its failure once rather than at each draw, until it is evicted or
// the cache is emptied.
SdlText::Entry SdlText::render(std::string_view text, int size) {
    Entry entry;
    ++rendered_;
    TTF_Font* handle = font(size);
    if (!handle) return entry;
    if (utf8Input_)
        utf8_.assign(text);
    else
        sjisToUtf8(text, utf8_);
    // What lies beyond the widest a line may be is cut before rendering.
    int width = 0, fits = 0;
    std::size_t characters = 0;
    if (utf8_.find('\n') == std::string::npos &&
        TTF_MeasureUTF8(handle, utf8_.c_str(), widest, &width, &fits) == 0 && fits >= 0) {
        // Turns the character count into a byte offset. With three characters of three bytes each
        // and fits at 2, the third start is at byte 6, so cut is 6 and characters ends at 3. Were
        // all three to fit, cut would stay 0 and go unused.
        std::size_t cut = 0;
        for (std::size_t i = 0; i < utf8_.size(); ++i)
            if (startsCharacter(utf8_[i]) && characters++ == static_cast<std::size_t>(fits)) cut = i;
        if (characters > static_cast<std::size_t>(fits)) {
            log_.failure("text \"" + opening(utf8_) + "\" is too wide to draw at size " +
                         std::to_string(size) + ": only its first " + std::to_string(fits) + " of " +
                         std::to_string(characters) + " characters are drawn");
            utf8_.resize(cut);
        }
    }
    // White glyphs; the colour comes with each draw.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(handle, utf8_.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        // A text cut down to nothing has already been reported above, so an empty one adds no
        // second message.
        if (!utf8_.empty())
            log_.failure("cannot draw text \"" + opening(utf8_) + "\" at size " + std::to_string(size) + ": " +
                         TTF_GetError());
        return entry;
    }
    entry.w = surface->w;
    entry.h = surface->h;
    if (surface->w <= video_.maxTextureWidth() && surface->h <= video_.maxTextureHeight())
        entry.texture = SDL_CreateTextureFromSurface(video_.renderer(), surface);
    else if (!split(surface, entry))
        log_.failure("text \"" + opening(utf8_) + "\" at size " + std::to_string(size) + " is drawn only in part: " +
                     SDL_GetError());
    SDL_FreeSurface(surface);
    return entry;
}

// Walks the surface in steps of the texture limits, the last column and row taking what remains:
// 20000 pixels under a limit of 16384 give tiles 16384 and 3616 wide. A tile that fails is left
// out and the others are kept, with false telling render that the text is incomplete.
bool SdlText::split(SDL_Surface* surface, Entry& entry) {
    if (SDL_LockSurface(surface) != 0) return false;
    const int tileW = video_.maxTextureWidth(), tileH = video_.maxTextureHeight();
    bool whole = true;
    for (int y = 0; y < surface->h; y += tileH)
        for (int x = 0; x < surface->w; x += tileW) {
            Tile tile{nullptr, x, y, std::min(tileW, surface->w - x), std::min(tileH, surface->h - y), {}};
            tile.texture = SDL_CreateTexture(video_.renderer(), surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                             tile.w, tile.h);
            // Points at the tile's top-left pixel. The update then steps by the pitch of the whole
            // surface, so each row lands on the same columns one line down.
            const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch +
                                 x * surface->format->BytesPerPixel;
            if (!tile.texture || SDL_UpdateTexture(tile.texture, nullptr, pixels, surface->pitch) != 0) {
                if (tile.texture) SDL_DestroyTexture(tile.texture);
                whole = false;
                continue;
            }
            entry.more.push_back(tile);
        }
    SDL_UnlockSurface(surface);
    return whole;
}

// An Entry holds plain pointers and has no destructor, so this must run before one is overwritten
// or erased.
void SdlText::freeTextures(Entry& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (Tile& tile : entry.more) SDL_DestroyTexture(tile.texture);
    entry.texture = nullptr;
    entry.more.clear();
}

SdlText::Cache::node_type SdlText::newNode() {
    // Made through the cache itself, the one way to get a node of its type;
    // no real entry has a size below zero.
    Key key{std::string(), -1};
    key.text.reserve(keyRoom);
    // Extracting at once leaves the cache without the placeholder, so the next call can emplace
    // the same key again. The moved string keeps its reserved room.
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
    // A linear scan over the full cache, reached only on a miss with no spare left; hits pay
    // nothing for the ordering.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    Cache::node_type node = entries_.extract(oldest);
    freeTextures(node.mapped());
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

// The reference holds until the entry is evicted by a later miss or the cache is emptied, so it
// should not be kept between calls.
SdlText::Entry& SdlText::lookup(std::string_view text, int size) {
    auto found = entries_.find(KeyView{text, size});
    if (found == entries_.end()) {
        Cache::node_type node = freeNode();
        // A key may be changed only while its node is outside the map. The search above has just
        // missed, so the insert cannot meet a duplicate.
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
    if (!entry.texture && entry.more.empty()) return -1;
    int result = entry.texture ? video_.drawTinted(entry.texture, entry.state, x, y, entry.w, entry.h, color) : 0;
    // render fills either the single texture or the tiles, not both. A failing tile turns the
    // result to -1 but the remaining ones are still drawn.
    for (Tile& tile : entry.more)
        if (video_.drawTinted(tile.texture, tile.state, x + tile.x, y + tile.y, tile.w, tile.h, color) != 0) result = -1;
    return result;
}

int SdlText::width(const char* text, int size) {
    if (!text || !*text || !ready()) return 0;
    // Measured by making what a draw would show: the draw then finds it made.
    const Entry& entry = lookup(text, size > 0 ? std::min(size, largestSize) : size_);
    // The size is recorded before the textures are made, so w alone does not prove that anything
    // can be drawn.
    return entry.texture || !entry.more.empty() ? entry.w : 0;
}

}  // namespace platform
