#pragma once
// Shift_JIS or UTF-8 text in a Japanese-capable font found through fontconfig. Each
// string is rasterised once per font size and kept in a bounded cache, so a
// string drawn every frame costs a look-up and a copy.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlVideo.h"

struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class Log;

class SdlText {
public:
    static constexpr int defaultSize = 16;
    static constexpr std::size_t defaultCapacity = 256;
    // Pixels wide a text is drawn at most: two textures' worth at the least
    // a renderer gives, forty screens. The rest of a wider one is left out.
    static constexpr int widest = 32768;

    SdlText(Log& log, SdlVideo& video, std::size_t capacity = defaultCapacity);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // After the video is open. Finds the font unless one was set.
    void open();
    void close();

    // Replaces the font fontconfig would find; empty means none.
    void setFontFile(const std::string& path);
    const std::string& fontFile() const { return fontFile_; }

    int setSize(int size);
    int size() const { return size_; }
    // True: the texts are UTF-8 from now on; false: Shift_JIS (the default).
    void setUtf8(bool utf8);
    bool utf8() const { return utf8Input_; }
    // Top-left at (x, y); text is zero-terminated, in the encoding set.
    int draw(int x, int y, const char* text, unsigned int color);
    // What draw gives the text in width at that size (0 or less: the current
    // one); 0 when nothing would be drawn.
    int width(const char* text, int size);

    std::size_t cached() const { return entries_.size(); }
    // Strings rasterised so far, cache misses included.
    std::size_t rendered() const { return rendered_; }

    // The Japanese-capable font file fontconfig offers, empty when none.
    static std::string findFont();

private:
    struct Key {
        std::string text;
        int size;
    };
    struct KeyView {
        std::string_view text;
        int size;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const;
        std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.text, key.size}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView view(const Key& key) { return {key.text, key.size}; }
        static KeyView view(const KeyView& key) { return key; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return view(a).size == view(b).size && view(a).text == view(b).text;
        }
    };
    // A part of a text wider or taller than one texture holds, placed from
    // the text's top-left corner.
    struct Tile {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        SdlVideo::TextureState state;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: nothing to draw
        int w = 0;
        int h = 0;
        std::uint64_t lastUse = 0;
        SdlVideo::TextureState state;
        // The rest of a text too large for `texture` alone; empty for the rest.
        std::vector<Tile> more;
    };
    using Cache = std::unordered_map<Key, Entry, KeyHash, KeyEqual>;

    TTF_Font* font(int size);
    Entry render(std::string_view text, int size);
    // Open with a font; reports a missing one once.
    bool ready();
    // The cached rendering of the text, made on a miss.
    Entry& lookup(std::string_view text, int size);
    // The surface in pieces no larger than a texture may be.
    bool split(SDL_Surface* surface, Entry& entry);
    static void freeTextures(Entry& entry);
    // A node for a new entry: a spare one, or the least recently used one
    // taken out of the cache with its texture freed.
    Cache::node_type freeNode();
    Cache::node_type newNode();
    void clearCache();

    Log& log_;
    SdlVideo& video_;
    std::size_t capacity_;
    bool opened_ = false;
    bool fontChosen_ = false;
    bool ttfStarted_ = false;
    bool missingReported_ = false;
    bool utf8Input_ = false;
    std::string fontFile_;
    int size_ = defaultSize;
    std::map<int, TTF_Font*> fonts_;
    Cache entries_;
    // Nodes made up front, keys with room for a line: a miss costs no allocation.
    std::vector<Cache::node_type> spare_;
    std::string utf8_;
    std::uint64_t clock_ = 0;
    std::size_t rendered_ = 0;
};

}  // namespace platform
