#include "platform/sdl/ImageHeader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/HeaderBytes.h"

namespace platform {

namespace {

using Format = ImageHeader::Format;

void setSize(ImageHeader& header, std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) {
        header.problem = "damaged: its header gives a size of " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels";
        return;
    }
    header.width = width;
    header.height = height;
}

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The signature, then IHDR, which must come first and is 13 bytes long.
void readPng(SDL_RWops* stream, ImageHeader& header) {
    std::uint8_t chunk[8 + 8 + 8];
    if (!readExactly(stream, chunk, sizeof chunk) || bigEndian32(chunk + 8) != 13 ||
        std::memcmp(chunk + 12, "IHDR", 4) != 0) {
        header.problem = "damaged: no PNG image header";
        return;
    }
    const std::uint32_t width = bigEndian32(chunk + 16);
    const std::uint32_t height = bigEndian32(chunk + 20);
    // The format allows up to 2^31 - 1 each way.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) {
        header.problem = "damaged: its header gives an impossible size";
        return;
    }
    setSize(header, width, height);
}

// The file header, then an information header whose size tells its kind:
// 12 bytes holds 16-bit sizes, anything from 16 on 32-bit ones; a negative
// height stores the rows top-down.
void readBmp(SDL_RWops* stream, ImageHeader& header) {
    std::uint8_t head[14 + 12];
    if (!readExactly(stream, head, sizeof head)) {
        header.problem = "damaged: no BMP image header";
        return;
    }
    const std::uint32_t infoSize = littleEndian32(head + 14);
    if (infoSize == 12) {
        setSize(header, littleEndian16(head + 18), littleEndian16(head + 20));
        return;
    }
    if (infoSize < 16) {
        header.problem = "damaged: no BMP image header";
        return;
    }
    const auto width = static_cast<std::int32_t>(littleEndian32(head + 18));
    const auto height = static_cast<std::int32_t>(littleEndian32(head + 22));
    setSize(header, width, height < 0 ? -static_cast<std::int64_t>(height) : height);
}

bool isStartOfFrame(std::uint8_t marker) {
    // C4 (Huffman tables), C8 (reserved) and CC (arithmetic tables) are not frames.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Segments up to the first frame header, which gives height then width.
void readJpeg(SDL_RWops* stream, ImageHeader& header) {
    for (;;) {
        std::uint8_t byte = 0;
        if (!readExactly(stream, &byte, 1)) break;
        if (byte != 0xFF) break;
        // Any number of fill bytes may stand before a marker.
        do {
            if (!readExactly(stream, &byte, 1)) break;
        } while (byte == 0xFF);
        if (byte == 0xFF) break;
        const std::uint8_t marker = byte;
        // Markers without a segment.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        // The image data or its end before any frame header.
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) break;
        std::uint8_t length[2];
        if (!readExactly(stream, length, 2)) break;
        const std::uint32_t segment = bigEndian16(length);
        if (segment < 2) break;
        if (isStartOfFrame(marker)) {
            std::uint8_t frame[5];
            if (segment < 2 + sizeof frame || !readExactly(stream, frame, sizeof frame)) break;
            setSize(header, bigEndian16(frame + 3), bigEndian16(frame + 1));
            return;
        }
        if (SDL_RWseek(stream, segment - 2, RW_SEEK_CUR) < 0) break;
    }
    header.problem = "damaged: no JPEG frame header";
}

}  // namespace

SDL_Surface* decodeImage(SDL_RWops* stream, const ImageHeader& header) {
    if (!header.ok()) return nullptr;
    switch (header.format) {
    case Format::Png: return IMG_LoadPNG_RW(stream);
    case Format::Bmp: return IMG_LoadBMP_RW(stream);
    case Format::Jpeg: return IMG_LoadJPG_RW(stream);
    case Format::Unknown: break;
    }
    return nullptr;
}

ImageHeader readImageHeader(SDL_RWops* stream) {
    ImageHeader header;
    const Sint64 start = SDL_RWtell(stream);
    std::uint8_t magic[8] = {};
    const std::size_t got = SDL_RWread(stream, magic, 1, sizeof magic);
    SDL_RWseek(stream, start, RW_SEEK_SET);
    if (got == sizeof magic && std::memcmp(magic, kPngSignature, sizeof magic) == 0) {
        header.format = Format::Png;
        readPng(stream, header);
    } else if (got >= 2 && magic[0] == 'B' && magic[1] == 'M') {
        header.format = Format::Bmp;
        readBmp(stream, header);
    } else if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        header.format = Format::Jpeg;
        SDL_RWseek(stream, 2, RW_SEEK_CUR);
        readJpeg(stream, header);
    } else {
        header.problem = got == 0 ? "empty file" : "not a PNG, BMP or JPEG image";
    }
    SDL_RWseek(stream, start, RW_SEEK_SET);
    return header;
}

}  // namespace platform
