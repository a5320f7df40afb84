/*
 * Plays sounds through SDL_mixer, either as chunks decoded into memory or as music streamed from
 * an open file. A load reads the header first, weighs an in-memory sound against the byte budget,
 * and only then hands the stream to a decoder and the result to the handle table. Playing goes to
 * a mixer channel for a chunk or to the single music slot for a stream. channelOwner_ and
 * musicOwner_ record which handle holds each, and are checked before a channel or the music is
 * touched, because the mixer reuses both. Loads need a successful open().
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>

#include "platform/Platform.h"
#include "platform/host/SjisText.h"
#include "platform/sdl/SdlPatchedStream.h"
#include "platform/sdl/SdlRegularStream.h"
#include "platform/sdl/SoundHeader.h"

namespace platform {

namespace {

// Counted in sample frames: 1024 of them last about 23 ms at 44100 Hz.
constexpr int kChunkSize = 1024;
constexpr int kMaxBuffers = 64;
constexpr Uint32 kPollMs = 2;
constexpr int kLoudest = 255;

// 0 to 255 onto the mixer's 0 to 128, rounded up so that only 0 is silent.
int mixerVolume(int volume) { return (std::clamp(volume, 0, kLoudest) * MIX_MAX_VOLUME + kLoudest - 1) / kLoudest; }

// Music that loops from a later point than its start: SDL_mixer plays it
// once and this hook, on the audio thread, starts it again at the loop
// point. The main thread clears `loopMusic` before any mixer call that stops
// or frees it; those calls wait for the audio lock the hook runs under.
std::atomic<Mix_Music*> loopMusic{nullptr};
// Written before `loopMusic` is set, so a hook that sees the track also sees its loop point.
std::atomic<double> loopStartSeconds{0.0};

void SDLCALL musicFinished() {
    // Loaded once into a local, since the main thread may clear it between the test and the call.
    Mix_Music* music = loopMusic.load();
    if (music) Mix_FadeInMusicPos(music, 0, 0, loopStartSeconds.load());
}

// What the file name says, as SDL_mixer's own loader by name takes it.
Mix_MusicType musicTypeByName(const std::string& path) {
    // Looking for the slash as well keeps a dot in a directory name from counting: "a.b/song"
    // stops at the '/' and has no extension.
    const std::size_t dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') return MUS_NONE;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "mp3" || extension == "mpg" || extension == "mpeg" || extension == "mad") return MUS_MP3;
    if (extension == "ogg") return MUS_OGG;
    if (extension == "wav") return MUS_WAV;
    if (extension == "flac") return MUS_FLAC;
    return MUS_NONE;
}

// The decoder for what the file holds; its name decides only when its
// first bytes name nothing (an MP3 may start with a stray byte or two).
Mix_MusicType musicTypeOf(SoundHeader::Format format, const std::string& path) {
    // AIFF shares the WAV type because SDL_mixer's WAV decoder reads both.
    switch (format) {
    case SoundHeader::Format::Wav:
    case SoundHeader::Format::Aiff: return MUS_WAV;
    case SoundHeader::Format::Ogg: return MUS_OGG;
    case SoundHeader::Format::Opus: return MUS_OPUS;
    case SoundHeader::Format::Flac: return MUS_FLAC;
    case SoundHeader::Format::Mp3: return MUS_MP3;
    case SoundHeader::Format::Unknown: break;
    }
    return musicTypeByName(path);
}

// 44100 frames of 2 channels at 2 bytes a sample make 176400 bytes for a second of decoded sound.
constexpr std::int64_t kBytesPerSecond = std::int64_t{SdlAudio::kFrequency} * SdlAudio::kChannels * 2;

// Rounds to the nearest 2^20 bytes by adding half of that first: 1572864 bytes, one and a half,
// give "2 MB".
std::string megabytes(std::int64_t bytes) { return std::to_string((bytes + (1 << 19)) >> 20) + " MB"; }

std::string formatName(Uint16 format) {
    switch (format) {
    case AUDIO_S16LSB: return "S16LE";
    case AUDIO_S16MSB: return "S16BE";
    case AUDIO_F32SYS: return "F32";
    default: return std::to_string(format);
    }
}

}  // namespace

SdlAudio::SdlAudio(Log& log) : log_(log) {}

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
    if (open_) return true;
    openProblem_.clear();
    if (!(startSubsystem() && openDevice())) {
        // Logged before the dummy driver is tried, whose calls may replace SDL's error text.
        log_.failure(std::string("audio: no output device (") + SDL_GetError() +
                     "); using the dummy driver");
        if (!(startDummySubsystem() && openDevice())) {
            openProblem_ = std::string("no audio output: the dummy driver failed too: ") + SDL_GetError();
            log_.failure("audio: " + openProblem_);
            // open_ is still false, so a later close() would not undo what was half started; it
            // has to happen here.
            shutDown();
            return false;
        }
    }

    // A missing decoder is only logged: the device still opens, and sounds in other formats still
    // load.
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    const int decoders = Mix_Init(wanted);
    if ((decoders & MIX_INIT_OGG) == 0) log_.failure("audio: no OGG decoder");
    if ((decoders & MIX_INIT_MP3) == 0) log_.failure("audio: no MP3 decoder");

    // Asking for -1 channels changes nothing and returns the present count, so the owner list
    // starts with one entry per mixer channel.
    channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0);
    Mix_HookMusicFinished(musicFinished);
    open_ = true;

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    log_.info(std::string("audio: driver ") + (driver ? driver : "?") + ", " +
              std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels, " +
              formatName(format));
    return true;
}

bool SdlAudio::startSubsystem() {
    // ownsSubsystem_ stays false here, so shutDown leaves the subsystem running for whoever
    // started it.
    if (SDL_WasInit(SDL_INIT_AUDIO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    ownsSubsystem_ = true;
    return true;
}

bool SdlAudio::startDummySubsystem() {
    // Also the way taken when startSubsystem succeeded but no device opened. ownsSubsystem_ keeps
    // its value, so a count taken there is still given back by shutDown.
    if (SDL_WasInit(SDL_INIT_AUDIO)) {
        // Someone holds the subsystem: swap its driver, keeping the count.
        SDL_AudioQuit();
        return SDL_AudioInit("dummy") == 0;
    }
    // Override priority is needed to win over a driver named in the environment. The hint is reset
    // right after, so it does not bind later starts.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    ownsSubsystem_ = started;
    return started;
}

bool SdlAudio::openDevice() {
    // No changes allowed: SDL converts to whatever the device really takes.
    deviceOpen_ =
        Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize, nullptr, 0) == 0;
    return deviceOpen_;
}

void SdlAudio::close() {
    // Loads are refused while closed, so there are no mixer objects to free here.
    if (!open_) {
        sounds_.clear();
        return;
    }
    stopMusic();
    Mix_HaltChannel(-1);
    // Chunks and music go while the mixer is still open; shutDown closes the device only
    // afterwards. Each free also takes its chunk's bytes off bytesHeld_.
    for (auto& [handle, sound] : sounds_) free(handle, sound);
    sounds_.clear();
    Mix_HookMusicFinished(nullptr);
    open_ = false;
    shutDown();
}

// Serves both close() and a failed open(), so each step copes with a part that never started. The
// order is the reverse of opening: device, decoders, then the subsystem if it was started here.
void SdlAudio::shutDown() {
    if (deviceOpen_) Mix_CloseAudio();
    deviceOpen_ = false;
    Mix_Quit();
    channelOwner_.clear();
    musicOwner_ = 0;
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
}

int SdlAudio::loadSoundMem(const char* fileName, int bufferNum) {
    if (!fileName || !*fileName) return -1;
    const std::string path = hostFilePath(fileName);
    if (!open_) {
        log_.failure("cannot load sound " + path + ": " + (openProblem_.empty() ? "no audio output is open" : openProblem_));
        return -1;
    }
    std::string why;
    SDL_RWops* stream = openRegularStream(path, why);
    if (!stream) {
        log_.failure("cannot load sound " + path + ": " + why);
        return -1;
    }
    const SoundHeader header = readSoundHeader(stream);
    Sound sound;
    // At least 1, which playChunk relies on: once the list has reached bufferNum entries it cannot
    // be empty, so taking its front is valid.
    sound.bufferNum = std::clamp(bufferNum, 1, kMaxBuffers);
    // `why` is assigned inside the condition, so the log line below shows whichever check failed.
    // The size is checked only for a sound header without a problem, and not at all for streams.
    if (!(why = header.problem).empty() || (!streamLoads_ && !(why = sizeProblem(path, stream, header)).empty())) {
        SDL_RWclose(stream);
        log_.failure("cannot load sound " + path + ": " + why);
        return -1;
    }
    // Music keeps the stream to play from, and frees it, also when it fails.
    // A sound decoded into memory needs it no more: closed here, as the
    // mixer's loader leaves it open when an OGG fails to decode.
    if (streamLoads_) {
        sound.music = Mix_LoadMUSType_RW(stream, musicTypeOf(header.format, path), 1);
    } else {
        // Decoded from the samples there are, not allocated for those claimed.
        if (header.claimedLengthAt >= 0)
            if (SDL_RWops* mended = patchedStream(stream, header.claimedLengthAt, header.heldLength)) stream = mended;
        sound.chunk = Mix_LoadWAV_RW(stream, 0);
        SDL_RWclose(stream);
    }
    if (!sound.music && !sound.chunk) {
        log_.failure("cannot load sound " + path + ": not a WAV, OGG or MP3 sound it can decode (it holds " +
                     describe(header.format) + "; " + Mix_GetError() + ")");
        return -1;
    }
    // Counts the decoded length, not the file's; free() subtracts the same field.
    if (sound.chunk) bytesHeld_ += sound.chunk->alen;
    const int handle = sounds_.add(std::move(sound));
    // The table took no entry. Moving `sound` only copied its raw pointers, so it can still free
    // the chunk or music and give back the bytes counted above.
    if (handle == 0) {
        free(0, sound);
        return -1;
    }
    return handle;
}

double SdlAudio::secondsOf(const std::string& path, const SoundHeader& header) {
    if (header.seconds >= 0.0 || header.format == SoundHeader::Format::Unknown) return header.seconds;
    // The decoders that stream music know the length without decoding it all.
    std::string why;
    // A second stream on the same path, so the caller's stream keeps its position for the real
    // decoding. The loader frees this one, on failure too.
    SDL_RWops* stream = openRegularStream(path, why);
    if (!stream) return -1.0;
    Mix_Music* music = Mix_LoadMUSType_RW(stream, musicTypeOf(header.format, path), 1);
    if (!music) return -1.0;
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
}

std::string SdlAudio::sizeProblem(const std::string& path, SDL_RWops* stream, const SoundHeader& header) {
    const double seconds = secondsOf(path, header);
    // Unknown: the decoder finds out, and fails if nothing is there.
    if (!(seconds >= 0.0)) return {};
    // Three minutes, for example, need 180 * 176400 = 31752000 bytes, reported as 30 MB.
    const double decoded = seconds * static_cast<double>(kBytesPerSecond);
    // Plain samples are read whole before they are converted.
    const bool plain = header.format == SoundHeader::Format::Wav || header.format == SoundHeader::Format::Aiff;
    // The file can be the larger of the two: 24-bit stereo at 96000 Hz takes 576000 bytes a
    // second, against 176400 once converted.
    const double needed = std::max(decoded, plain ? static_cast<double>(SDL_RWsize(stream)) : 0.0);
    // setByteBudget may set a limit below what is already held; the room left is then 0, not
    // negative.
    const std::int64_t left = std::max<std::int64_t>(byteBudget_ - bytesHeld_, 0);
    if (needed <= static_cast<double>(left)) return {};
    return "too large: " + std::to_string(std::llround(seconds)) + " s of sound take " +
           megabytes(static_cast<std::int64_t>(needed)) + ", more than the " + megabytes(left) +
           " left for sounds";
}

int SdlAudio::setCreateSoundDataType(int type) {
    if (type < DX_SOUNDDATATYPE_MEMNOPRESS || type > DX_SOUNDDATATYPE_FILE) return -1;
    // Sounds already loaded keep their kind, since playing goes by which pointer a sound holds.
    streamLoads_ = type == DX_SOUNDDATATYPE_FILE;
    return 0;
}

int SdlAudio::setLoopPosSoundMem(int loopTimeMs, int handle) {
    Sound* sound = sounds_.find(handle);
    if (!sound || loopTimeMs < 0) return -1;
    // Read when music next starts as a loop: a track already playing keeps its old loop point, and
    // a sound in memory always loops whole.
    sound->loopPosMs = loopTimeMs;
    return 0;
}

int SdlAudio::playSoundMem(int handle, int playType, int topPositionFlag) {
    Sound* sound = sounds_.find(handle);
    if (!sound) return -1;
    if (playType != DX_PLAYTYPE_NORMAL && playType != DX_PLAYTYPE_BACK && playType != DX_PLAYTYPE_LOOP) return -1;
    return sound->music ? playMusic(handle, *sound, playType, topPositionFlag)
                        : playChunk(handle, *sound, playType, topPositionFlag);
}

int SdlAudio::deleteSoundMem(int handle) {
    Sound* sound = sounds_.find(handle);
    if (!sound) return -1;
    // Must come before the erase, which drops the entry holding the pointers.
    free(handle, *sound);
    sounds_.erase(handle);
    return 0;
}

int SdlAudio::changeVolumeSoundMem(int volume, int handle) {
    Sound* sound = sounds_.find(handle);
    if (!sound) return -1;
    sound->volume = std::clamp(volume, 0, kLoudest);
    // A volume of 100 becomes (100 * 128 + 254) / 255 = 51 for the mixer.
    if (sound->chunk) Mix_VolumeChunk(sound->chunk, mixerVolume(sound->volume));
    // The mixer has one music volume: it follows the track that plays.
    if (sound->music && musicOwner_ == handle) Mix_VolumeMusic(mixerVolume(sound->volume));
    return 0;
}

int SdlAudio::pauseSoundMem(int handle) {
    Sound* sound = sounds_.find(handle);
    if (!sound) return -1;
    if (sound->music) {
        if (musicOwner_ == handle) Mix_PauseMusic();
        return 0;
    }
    // Without this, a channel since taken over by another sound would be paused in its place.
    forgetFinished(handle, *sound);
    for (int channel : sound->playing) Mix_Pause(channel);
    return 0;
}

int SdlAudio::resumeSoundMem(int handle) {
    Sound* sound = sounds_.find(handle);
    if (!sound) return -1;
    if (sound->music) {
        if (musicOwner_ == handle) Mix_ResumeMusic();
        return 0;
    }
    // Paused channels still count as playing for the mixer, so the instances to resume stay in the
    // list.
    forgetFinished(handle, *sound);
    for (int channel : sound->playing) Mix_Resume(channel);
    return 0;
}

int SdlAudio::soundPlaying(int handle) {
    Sound* sound = sounds_.find(handle);
    if (!sound) return -1;
    // musicOwner_ is not reset when a track ends by itself, so the mixer is asked too. A set
    // `loopMusic` covers the moment between a round's end and its restart by the hook.
    if (sound->music)
        return musicOwner_ == handle && (Mix_PlayingMusic() != 0 || loopMusic.load() == sound->music) ? 1 : 0;
    forgetFinished(handle, *sound);
    return sound->playing.empty() ? 0 : 1;
}

int SdlAudio::chunkVolume(int handle) {
    const Sound* sound = sounds_.find(handle);
    return sound && sound->chunk ? Mix_VolumeChunk(sound->chunk, -1) : -1;
}

void SdlAudio::forgetFinished(int handle, Sound& sound) {
    // The owner is compared first because a reused channel does play, only for another handle.
    std::erase_if(sound.playing, [&](int channel) {
        return channelOwner_[static_cast<std::size_t>(channel)] != handle || !Mix_Playing(channel);
    });
}

int SdlAudio::playChunk(int handle, Sound& sound, int playType, int topPositionFlag) {
    forgetFinished(handle, sound);
    // Without the top flag a sound that still plays just goes on.
    if (!topPositionFlag && !sound.playing.empty()) return 0;

    const int loops = playType == DX_PLAYTYPE_LOOP ? -1 : 0;
    int channel = -1;
    if (static_cast<int>(sound.playing.size()) >= sound.bufferNum) {
        // Every buffer busy: the oldest instance starts over.
        channel = sound.playing.front();
        // The channel is appended again below, which keeps the list oldest first: with two buffers
        // on channels {3, 5}, a third play restarts 3 and leaves {5, 3}.
        sound.playing.erase(sound.playing.begin());
        Mix_HaltChannel(channel);
        channel = Mix_PlayChannel(channel, sound.chunk, loops);
    } else {
        channel = Mix_PlayChannel(-1, sound.chunk, loops);
        // No channel was free: at least double the pool, to 16 or more, and try once more. The
        // list takes the count the mixer reports, and new entries belong to nobody.
        if (channel < 0) {
            const int more = std::max(16, static_cast<int>(channelOwner_.size()) * 2);
            channelOwner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), 0);
            channel = Mix_PlayChannel(-1, sound.chunk, loops);
        }
    }
    if (channel < 0) {
        log_.failure(std::string("PlaySoundMem: ") + Mix_GetError());
        return -1;
    }
    if (static_cast<std::size_t>(channel) >= channelOwner_.size())
        channelOwner_.resize(static_cast<std::size_t>(channel) + 1, 0);
    channelOwner_[static_cast<std::size_t>(channel)] = handle;
    // An instance may end after forgetFinished ran and its channel be handed out again; a second
    // entry would count one channel as two buffers.
    std::erase(sound.playing, channel);
    sound.playing.push_back(channel);

    if (playType == DX_PLAYTYPE_NORMAL) {
        // Bounded by the sound's own length, so a stalled device cannot hang us.
        int frequency = kFrequency;
        Uint16 format = AUDIO_S16SYS;
        int channels = kChannels;
        Mix_QuerySpec(&frequency, &format, &channels);
        const Uint64 bytesPerSecond =
            static_cast<Uint64>(frequency) * static_cast<Uint64>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
        // At 176400 bytes a second a chunk of 352800 bytes lasts 2000 ms, so the wait ends after
        // 6000 ms at the latest. A rate of 0 gives length 0 instead of a division by zero.
        const Uint64 lengthMs = bytesPerSecond ? sound.chunk->alen * Uint64{1000} / bytesPerSecond : 0;
        const Uint64 deadline = SDL_GetTicks64() + 2 * lengthMs + 2000;
        while (Mix_Playing(channel) && SDL_GetTicks64() < deadline) SDL_Delay(kPollMs);
    }
    return 0;
}

int SdlAudio::playMusic(int handle, Sound& sound, int playType, int topPositionFlag) {
    if (!topPositionFlag && musicOwner_ == handle && Mix_PlayingMusic()) return 0;
    stopMusic();

    const double loopStart = sound.loopPosMs / 1000.0;
    const double length = Mix_MusicDuration(sound.music);
    // A length of 0 or less means unknown, and the loop point is then accepted. One at or past a
    // known end is ignored, and the whole track loops.
    const bool loopsFromLater =
        playType == DX_PLAYTYPE_LOOP && sound.loopPosMs > 0 && (length <= 0 || loopStart < length);
    if (loopsFromLater) {
        loopStartSeconds.store(loopStart);
        loopMusic.store(sound.music);
    }
    // Looping from a later point needs a single play, as the hook runs only when the music
    // finishes.
    const int loops = playType == DX_PLAYTYPE_LOOP && !loopsFromLater ? -1 : 0;
    Mix_VolumeMusic(mixerVolume(sound.volume));
    if (Mix_PlayMusic(sound.music, loops) != 0) {
        // musicOwner_ is already 0 from stopMusic, so after this nothing counts the track as
        // playing.
        loopMusic.store(nullptr);
        log_.failure(std::string("PlaySoundMem: ") + Mix_GetError());
        return -1;
    }
    musicOwner_ = handle;

    if (playType == DX_PLAYTYPE_NORMAL) {
        // A 3 second track waits 8000 ms at most. For an unknown length, half the 64-bit range
        // leaves room to add the current ticks without wrapping.
        const Uint64 limit = length > 0 ? static_cast<Uint64>(length * 2000) + 2000 : UINT64_MAX / 2;
        const Uint64 deadline = SDL_GetTicks64() + limit;
        while (Mix_PlayingMusic() && SDL_GetTicks64() < deadline) SDL_Delay(kPollMs);
    }
    return 0;
}

void SdlAudio::stopMusic() {
    // Has to precede the halt, which runs the finished hook as well: with the pointer still set,
    // the hook would start the track again.
    loopMusic.store(nullptr);
    if (musicOwner_ != 0) Mix_HaltMusic();
    musicOwner_ = 0;
}

void SdlAudio::free(int handle, Sound& sound) {
    if (sound.chunk) {
        // Leaves only channels this sound still holds, so the halts below cannot silence another
        // sound. They must be stopped before the chunk is freed, as the mixer reads its samples
        // while playing.
        forgetFinished(handle, sound);
        for (int channel : sound.playing) {
            Mix_HaltChannel(channel);
            channelOwner_[static_cast<std::size_t>(channel)] = 0;
        }
        bytesHeld_ -= sound.chunk->alen;
        Mix_FreeChunk(sound.chunk);
    }
    if (sound.music) {
        if (musicOwner_ == handle || loopMusic.load() == sound.music) stopMusic();
        Mix_FreeMusic(sound.music);
    }
    // With the pointers cleared, freeing the same sound twice does nothing the second time.
    sound.playing.clear();
    sound.chunk = nullptr;
    sound.music = nullptr;
}

}  // namespace platform
