#pragma once
// Sound through SDL_mixer: effects decoded into memory and played on mixer
// channels, music streamed from its file.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/HandleTable.h"
#include "platform/host/Log.h"

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

namespace platform {

struct SoundHeader;

class SdlAudio {
public:
    // The mixer's output, fixed: tools that check what the program played
    // read the raw output assuming exactly this.
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    explicit SdlAudio(Log& log);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the output device; without one, SDL's silent "dummy" driver, so
    // that loads and plays still work. False only when neither opens.
    bool open();
    // Stops and frees every sound and closes the device.
    void close();
    bool isOpen() const { return open_; }

    // A handle, never 0, or -1 when the file is missing or cannot be decoded.
    int loadSoundMem(const char* fileName, int bufferNum);
    // 3: later loads stream from their file; 0, 1, 2: they decode into memory.
    int setCreateSoundDataType(int type);
    int setLoopPosSoundMem(int loopTimeMs, int handle);
    // playType 0 blocks until done, 1 plays in the background, 3 loops.
    int playSoundMem(int handle, int playType, int topPositionFlag);
    int deleteSoundMem(int handle);
    // 0 to 255, kept with the sound for every later play.
    int changeVolumeSoundMem(int volume, int handle);
    // Holds the sound's playing instances where they are, or lets them go on.
    int pauseSoundMem(int handle);
    int resumeSoundMem(int handle);
    // 1 while the sound plays, paused or between two rounds of a loop too;
    // 0 when it does not; -1 for an unknown handle.
    int soundPlaying(int handle);
    // For tests: the mixer's volume (0 to 128) of a sound decoded into
    // memory, -1 for any other handle.
    int chunkVolume(int handle);

    // Bytes of samples all sounds decoded into memory may hold together
    // (about 12 minutes at the mixer's rate), and what they hold now. A
    // load that would pass it is refused before decoding; streams count nothing.
    static constexpr std::int64_t kDefaultByteBudget = std::int64_t{128} << 20;
    void setByteBudget(std::int64_t bytes) { byteBudget_ = bytes; }
    std::int64_t bytesHeld() const { return bytesHeld_; }

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;     // decoded into memory
        _Mix_Music* music = nullptr;    // streamed from the file
        int bufferNum = 1;
        int loopPosMs = 0;
        int volume = 255;
        std::vector<int> playing;       // mixer channels, oldest first
    };

    bool startSubsystem();
    bool startDummySubsystem();
    bool openDevice();
    void shutDown();
    // Drops channels that have finished or been taken by another sound.
    void forgetFinished(int handle, Sound& sound);
    int playChunk(int handle, Sound& sound, int playType, int topPositionFlag);
    int playMusic(int handle, Sound& sound, int playType, int topPositionFlag);
    void stopMusic();
    void free(int handle, Sound& sound);
    // How long the file plays, from its header or its streaming decoder;
    // below 0 when neither tells.
    static double secondsOf(const std::string& path, const SoundHeader& header);
    // Why the file may not be decoded into memory, empty when it may.
    std::string sizeProblem(const std::string& path, SDL_RWops* stream, const SoundHeader& header);

    Log& log_;
    bool open_ = false;
    // Why the output could not be opened, for the loads that then fail.
    std::string openProblem_;
    bool ownsSubsystem_ = false;
    bool deviceOpen_ = false;
    bool streamLoads_ = false;
    HandleTable<Sound> sounds_;
    std::vector<int> channelOwner_;  // sound handle per mixer channel, 0 for none
    int musicOwner_ = 0;             // the sound whose music plays, 0 for none
    std::int64_t byteBudget_ = kDefaultByteBudget;
    std::int64_t bytesHeld_ = 0;
};

}  // namespace platform
