#include "platform/sdl/SoundHeader.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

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

// Whether a decoder reads the chunk of that type whole into memory: in WAV
// files, SDL_mixer's stream loader reads the LIST, smpl and id3 chunks so; in
// AIFF files the NAME, AUTH, "(c) " and ID3 chunks; the 8SVX sound of a FORM
// file is its BODY, read whole by the loader into memory.
bool readWhole(const std::uint8_t* type, bool aiff) {
    static constexpr const char* wav[] = {"LIST", "smpl", "id3 "};
    static constexpr const char* aiffTypes[] = {"NAME", "AUTH", "(c) ", "ID3 ", "BODY"};
    for (const char* whole : aiff ? std::span<const char* const>(aiffTypes) : std::span<const char* const>(wav))
        if (std::memcmp(type, whole, 4) == 0) return true;
    return false;
}

// The sample rate of an AIFF file, an 80-bit float, as SDL_mixer reads it.
std::uint32_t saneRate(const std::uint8_t* sane) {
    if (sane[0] & 0x80) return 0;
    if (sane[0] <= 0x3F) return 1;
    if (sane[0] > 0x40) return 0x4000000;
    if (sane[0] == 0x40 && sane[1] > 0x1C) return 800000000;
    return (static_cast<std::uint32_t>(sane[2]) << 23 | static_cast<std::uint32_t>(sane[3]) << 15 |
            static_cast<std::uint32_t>(sane[4]) << 7 | sane[5] >> 1) >>
           (29 - sane[1]);
}

// The fastest rate SDL's resampler counts without overflow: 512 steps a
// sample in 32 bits.
constexpr std::uint32_t kFastestRate = 4000000;

// What is wrong with the sample layout of the format chunk the stream is at
// (WAV's "fmt ", AIFF's COMM), empty when nothing is, or when the file ends
// before the fields (the loader then fails to read them). The stream loader
// keeps the channels in a byte and hands SDL its conversion without
// checking them or the rate: no channels or no rate divide by zero there,
// and a rate past kFastestRate asks for a negative number of bytes.
std::string layoutProblem(SDL_RWops* stream, bool aiff) {
    std::uint8_t fields[18] = {};
    if (SDL_RWread(stream, fields, 1, aiff ? 18 : 16) != (aiff ? 18u : 16u)) return {};
    const std::uint32_t channels = aiff ? bigEndian16(fields) : littleEndian16(fields + 2);
    const std::uint32_t rate = aiff ? saneRate(fields + 8) : littleEndian32(fields + 4);
    const std::string chunk = aiff ? "COMM" : "fmt";
    if (channels % 256 == 0)
        return "damaged: its " + chunk + " chunk gives " + std::to_string(channels) + " channels";
    if (rate == 0 || rate > kFastestRate)
        return "damaged: its " + chunk + " chunk gives a rate of " + std::to_string(rate) + " Hz";
    return {};
}

// What is wrong with the contents of a WAV's LIST or smpl chunk of `length`
// bytes that the stream is at, empty when nothing is. SDL_mixer's stream
// loader trusts them: it reads an smpl chunk's loops as many as the chunk
// says, and a LIST chunk's INFO texts (INAM, IART, IALB, BCPR) up to the
// first zero byte, wherever that lies, both past the chunk's end.
std::string contentProblem(SDL_RWops* stream, const std::string& type, Sint64 length) {
    if (type == "smpl") {
        std::uint8_t head[32];
        if (length < 32 || !readExactly(stream, head, sizeof head)) return "damaged: its smpl chunk is cut short";
        const Sint64 loops = littleEndian32(head + 28);
        if (loops > 0 && 36 + 24 * loops > length)
            return "damaged: its smpl chunk lists " + std::to_string(loops) + " loops, more than its " +
                   std::to_string(length) + " bytes hold";
        return {};
    }
    if (length < 4) return length == 0 ? std::string() : "damaged: its LIST chunk is cut short";
    std::string data(static_cast<std::size_t>(length), '\0');
    if (!readExactly(stream, reinterpret_cast<std::uint8_t*>(data.data()), 4) || data.compare(0, 4, "INFO") != 0)
        return {};
    if (!readExactly(stream, reinterpret_cast<std::uint8_t*>(data.data()) + 4, data.size() - 4))
        return "damaged: its LIST chunk is cut short";
    // The loader's own walk through the texts.
    const std::size_t size = data.size();
    for (std::size_t i = 4; i + 4 < size;) {
        const std::string field = data.substr(i, 4);
        if (field != "INAM" && field != "IART" && field != "IALB" && field != "BCPR") {
            ++i;
            continue;
        }
        i += 4;
        if (i + 4 > size) return "damaged: its LIST chunk's " + field + " text is cut short";
        const std::uint32_t textLength = littleEndian32(reinterpret_cast<const std::uint8_t*>(data.data()) + i);
        if (textLength > size) continue;
        i += 4;
        if (i >= size || data.find('\0', i) == std::string::npos)
            return "damaged: its LIST chunk's " + field + " text runs past the chunk's end";
        i += textLength;
    }
    return {};
}

// Walks the chunks from byte 12 as the decoders do: RIFF little-endian and
// without the pad byte after an odd length (the WAV stream loader's walk,
// which ends at a length of 0), FORM big-endian and padded. A length read
// past the end holds what the file has of it and zeros, as a decoder reads
// it. The first chunk read whole that claims more than the file holds after
// it is the header's problem; so is a file of more chunks than any sound
// has, a format chunk whose layout the loader would divide by zero with, and
// a WAV's LIST or smpl chunk whose contents the loader would read past.
void checkChunks(SDL_RWops* stream, Sint64 size, bool aiff, SoundHeader& header) {
    Sint64 at = 12;
    for (int chunk = 0; at + 4 < size; ++chunk) {
        if (chunk == kMostChunks) {
            header.problem = "damaged: more than " + std::to_string(kMostChunks) + " chunks";
            return;
        }
        std::uint8_t head[8] = {};
        if (SDL_RWseek(stream, at, RW_SEEK_SET) != at || SDL_RWread(stream, head, 1, 8) < 5) return;
        const Sint64 length = aiff ? bigEndian32(head + 4) : littleEndian32(head + 4);
        if (!aiff && length == 0) return;
        const Sint64 left = std::max<Sint64>(size - (at + 8), 0);
        const std::string type(reinterpret_cast<const char*>(head), 4);
        // As a person reads it: "fmt", "id3".
        const std::string named = type.substr(0, type.find_last_not_of(' ') + 1);
        if (length > left && readWhole(head, aiff)) {
            header.problem = "damaged: its " + named + " chunk claims " + std::to_string(length) +
                             " bytes, more than the " + std::to_string(left) + " left in the file";
            return;
        }
        if (type == (aiff ? "COMM" : "fmt ") && !(header.problem = layoutProblem(stream, aiff)).empty()) return;
        if (!aiff && (type == "LIST" || type == "smpl") && length <= left &&
            !(header.problem = contentProblem(stream, type, length)).empty())
            return;
        at += 8 + length + (aiff ? (length & 1) : 0);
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
    // What SDL_mixer's loaders take for WAV and AIFF, whatever else the
    // header says, has its chunks checked.
    if (is(0, "RIFF") || is(0, "WAVE")) checkChunks(stream, SDL_RWsize(stream), false, header);
    if (is(0, "FORM")) checkChunks(stream, SDL_RWsize(stream), true, header);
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
