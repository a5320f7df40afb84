#pragma once
// What an image file says about itself before anything is decoded: its
// format and its size. Loaders check the size against what they can hold
// first, so a small file claiming a huge picture costs nothing.

#include <cstdint>
#include <string>

struct SDL_RWops;
struct SDL_Surface;

namespace platform {

struct ImageHeader {
    enum class Format { Unknown, Png, Bmp, Jpeg };
    Format format = Format::Unknown;
    // Set once the header names a size of at least one pixel each way.
    std::int64_t width = 0;
    std::int64_t height = 0;
    // Why the header is no good, empty when it is.
    std::string problem;

    bool ok() const { return problem.empty(); }
};

// Reads the header from the stream's start, leaving the stream at its start
// again. A format other than PNG, BMP or JPEG, or a header that is cut short
// or contradicts itself, gives a problem.
ImageHeader readImageHeader(SDL_RWops* stream);

// Decodes the stream with the decoder of the header's format and no other:
// SDL_image's own pick goes by what it finds in the bytes, and a file that
// begins as one format may hold another (an SVG text, say) of any size.
// Null when it cannot; the stream stays open.
SDL_Surface* decodeImage(SDL_RWops* stream, const ImageHeader& header);

}  // namespace platform
