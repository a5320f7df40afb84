#pragma once
// Names to platform handles: every image and sound effect loaded at most
// once, and the one music track that can play at a time.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tx {

class Cache {
public:
    virtual ~Cache() = default;

    // baseDir + dataDirectory + "\img\" + name + ".png"; -1 when it fails, and
    // the failure is remembered.
    virtual int getImage(std::string_view name);
    virtual void deleteImage(std::string_view name);
    // baseDir + dataDirectory + "\snd\" + name; a file that cannot be loaded is
    // a fatal error. A name without an extension, beside a file of that name
    // that has one, is told on standard error at its first failure.
    virtual int getSound(std::string_view name);
    // baseDir + dataDirectory + "\bgm\" + name, streamed; ".mp3" is added unless
    // the name ends in .ogg, .wav or .mp3 of its own. An empty name only
    // stops the music. Played once: the loop position (milliseconds, -1 for
    // none) is handed to the platform but only a looping play goes back to it.
    virtual void playMusic(std::string_view name, int loopPosition);
    // The same track played for ever: from its start, then again and again
    // from loopStart milliseconds in (0, or less, the whole track; a point
    // past its end, the whole track too).
    virtual void loopMusic(std::string_view name, int loopStart);
    // A track has been started and has not ended (nor been stopped); one held
    // by pauseMusic still counts.
    virtual bool isMusicPlaying() const;
    virtual void stopMusic();
    virtual void clearImages();
    virtual void clear();
    // 0 (silent) to 255 (as the files are, the default), clamped: the music,
    // this track and the next ones; the sound effects, loaded and still to load.
    virtual void setMusicVolume(int volume);
    virtual void setSoundVolume(int volume);
    // Holds the music where it is, and lets it go on from there.
    virtual void pauseMusic();
    virtual void resumeMusic();

    // The loader behind getSound; directory relative to baseDir, with a trailing backslash.
    int loadSound(std::string_view name, std::string_view directory);
    // Gives back every sound effect, which stops those still playing; the
    // next getSound loads its file afresh.
    void clearSounds();

    // The files the getters above load, relative to baseDir.
    static std::string imageFile(std::string_view name);
    static std::string soundFile(std::string_view name);
    static std::string musicFile(std::string_view name);

    int musicHandle() const { return music_; }

private:
    void startMusic(std::string_view name, int loopPosition, int playType);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>>;
    Map images_;
    Map sounds_;
    std::int32_t music_ = -1;
    int musicVolume_ = 255;
    int soundVolume_ = 255;
};

}  // namespace tx
