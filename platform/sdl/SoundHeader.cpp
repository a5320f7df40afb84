#include "platform/sdl/SoundHeader.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl/HeaderBytes.h"

namespace platform {

namespace {

using Format = SoundHeader::Format;

// A file of tiny chunks ahead of its data is not worth walking to the end.
constexpr int kMostChunks = 1024;

// The RIFF chunks up to the data: "fmt " gives the sample layout, "data" the
// byte count, cut to what the file holds (noting where it claims more). Bits
// per sample over the channels bound the sample frames in every encoding the
// loaders know (4-bit ADPCM included), so the length is never under what
// decoding makes of it.
void readWavData(SDL_RWops* stream, SoundHeader& header) {
    const Sint64 size = SDL_RWsize(stream);
    Sint64 at = 12;
    std::uint32_t channels = 0, rate = 0, bits = 0;
    for (int chunk = 0; chunk < kMostChunks && at + 8 <= size; ++chunk) {
        std::uint8_t head[8];
        if (SDL_RWseek(stream, at, RW_SEEK_SET) != at || !readExactly(stream, head, 8)) return;
        const Sint64 length = littleEndian32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            std::uint8_t format[16];
            if (length < 16 || !readExactly(stream, format, 16)) return;
            channels = littleEndian16(format + 2);
            rate = littleEndian32(format + 4);
            bits = littleEndian16(format + 14);
        } else if (std::memcmp(head, "data", 4) == 0) {
            const Sint64 bytes = std::min(length, size - (at + 8));
            if (bytes < length) {
                header.claimedLengthAt = at + 4;
                header.heldLength = static_cast<std::uint32_t>(bytes);
            }
            if (channels == 0 || rate == 0 || bits == 0) return;
            const double frames = static_cast<double>(bytes) * 8.0 / (static_cast<double>(bits) * channels);
            header.seconds = frames / rate;
            return;
        }
        // Chunks are padded to an even length.
        at += 8 + length + (length & 1);
    }
}

}  // namespace

SoundHeader readSoundHeader(SDL_RWops* stream) {
    SoundHeader header;
    const Sint64 start = SDL_RWtell(stream);
    std::uint8_t magic[36] = {};
    const std::size_t got = SDL_RWread(stream, magic, 1, sizeof magic);
    const auto is = [&](std::size_t offset, const char* text) {
        const std::size_t length = std::strlen(text);
        return got >= offset + length && std::memcmp(magic + offset, text, length) == 0;
    };
    if (is(0, "RIFF") && is(8, "WAVE")) {
        header.format = Format::Wav;
        SDL_RWseek(stream, start, RW_SEEK_SET);
        readWavData(stream, header);
    } else if (is(0, "FORM") && (is(8, "AIFF") || is(8, "AIFC"))) {
        header.format = Format::Aiff;
    } else if (is(0, "OggS")) {
        header.format = is(28, "OpusHead") ? Format::Opus : Format::Ogg;
    } else if (is(0, "fLaC")) {
        header.format = Format::Flac;
    } else if (is(0, "ID3") || (got >= 2 && magic[0] == 0xFF && (magic[1] & 0xE6) == 0xE2)) {
        // A tag, or the sync word of an MPEG audio frame of layer III.
        header.format = Format::Mp3;
    }
    SDL_RWseek(stream, start, RW_SEEK_SET);
    return header;
}

std::string describe(SoundHeader::Format format) {
    switch (format) {
    case Format::Wav: return "WAV data";
    case Format::Aiff: return "AIFF data";
    case Format::Ogg: return "OGG data";
    case Format::Opus: return "Opus data";
    case Format::Flac: return "FLAC data";
    case Format::Mp3: return "MP3 data";
    case Format::Unknown: break;
    }
    return "no sound format it knows";
}

}  // namespace platform
