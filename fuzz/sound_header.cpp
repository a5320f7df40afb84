// Sound files as the loader meets them. The header check never moves the
// stream; a length it reads is never under what decoding makes of the file;
// the whole load into memory, with a small budget, never keeps more samples
// than that budget; and the load as a stream, music's, holds none.

#include <SDL.h>

#include "fuzz/FuzzSupport.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/host/Log.h"
#include "platform/sdl/SoundHeader.h"

namespace {

constexpr std::int64_t kBudget = 4 << 20;
constexpr double kBytesPerSecond = platform::SdlAudio::kFrequency * platform::SdlAudio::kChannels * 2;

struct Output {
    platform::Log log;
    platform::SdlAudio audio{log};
    Output() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!audio.open()) fuzz::fail("no audio");
        audio.setByteBudget(kBudget);
        audio.setCreateSoundDataType(0);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Output output;
    SDL_RWops* stream = size > 0 ? SDL_RWFromConstMem(data, static_cast<int>(size)) : SDL_RWFromFile("/dev/null", "rb");
    const platform::SoundHeader header = platform::readSoundHeader(stream);
    fuzz::check(SDL_RWtell(stream) == 0, "the header check moved the stream");
    SDL_RWclose(stream);

    const std::string path = fuzz::writeScratch(data, size, ".wav");
    const int handle = output.audio.loadSoundMem(path.c_str(), 1);
    if (handle > 0) {
        fuzz::check(output.audio.bytesHeld() <= kBudget, "a sound beyond the budget was kept");
        // The mixer's conversion may round up by a few frames.
        if (header.seconds >= 0.0)
            fuzz::check(static_cast<double>(output.audio.bytesHeld()) <= header.seconds * kBytesPerSecond + 4096,
                        "the sound decoded to more than its header's length");
        output.audio.deleteSoundMem(handle);
    }
    fuzz::check(output.audio.bytesHeld() == 0, "a deleted sound still counts");

    // And as music, streamed: another loader of the mixer's reads the file.
    output.audio.setCreateSoundDataType(3);
    const int music = output.audio.loadSoundMem(path.c_str(), 1);
    if (music > 0) output.audio.deleteSoundMem(music);
    output.audio.setCreateSoundDataType(0);
    fuzz::check(output.audio.bytesHeld() == 0, "a stream counts against the budget");
    return 0;
}
