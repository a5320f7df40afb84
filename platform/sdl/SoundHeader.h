#pragma once
// What a sound file says about itself before anything is decoded: the format
// its first bytes name, whatever its file name says, and for WAV how long it
// plays. Loaders size a sound against what they may hold before decoding it,
// so a small header cannot make them allocate for hours of samples.

#include <cstdint>
#include <string>

struct SDL_RWops;

namespace platform {

struct SoundHeader {
    enum class Format { Unknown, Wav, Aiff, Ogg, Opus, Flac, Mp3 };
    Format format = Format::Unknown;
    // Seconds of sound in the data the file really holds (a header claiming
    // more than the file has counts for what is there); below 0 when the
    // header does not tell.
    double seconds = -1.0;
    // A WAV whose data chunk claims more bytes than the file holds: where
    // its length field lies (below 0 for any other file) and the bytes
    // really there. The decoder allocates for the claim.
    std::int64_t claimedLengthAt = -1;
    std::uint32_t heldLength = 0;
    // Why no decoder may be handed the file, empty when one may: a chunk
    // that a decoder reads whole claims more bytes than the file holds after
    // it, and would be allocated for (up to 4 GB) before a byte is read; or
    // a format chunk gives a layout SDL's conversion cannot take (no
    // channels, no rate, one past its arithmetic).
    std::string problem;
};

// Reads the header from the stream's start, leaving the stream at its start again.
SoundHeader readSoundHeader(SDL_RWops* stream);

// "WAV data", "OGG data", ...; for a message saying what a file holds.
std::string describe(SoundHeader::Format format);

}  // namespace platform
