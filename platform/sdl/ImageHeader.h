#pragma once
// What an image file says about itself before anything is decoded: its
// format and its size. Loaders check the size against what they can hold
// first, so a small file claiming a huge picture costs nothing.

#include <cstdint>
#include <string>

struct SDL_RWops;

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
    // The type name SDL_image takes for the format.
    const char* typeName() const;
};

// Reads the header from the stream's start, leaving the stream at its start
// again. A format other than PNG, BMP or JPEG, or a header that is cut short
// or contradicts itself, gives a problem.
ImageHeader readImageHeader(SDL_RWops* stream);

}  // namespace platform
