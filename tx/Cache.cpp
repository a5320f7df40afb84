#include "tx/Cache.h"

#include <algorithm>

#include "platform/DxLib.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Utils.h"

namespace tx {

namespace {

constexpr int soundBuffers = 3;
constexpr int soundRetries = 4;
constexpr int soundRetryWaitMs = 1000;
constexpr int loudest = 255;

constexpr std::string_view kImages = "\\img\\", kSounds = "\\snd\\", kMusic = "\\bgm\\";
constexpr std::string_view kImageExtension = ".png", kMusicExtension = ".mp3";

// What a music name is given: nothing when it brings an extension of its own.
std::string_view musicExtension(std::string_view name) {
    if (name.size() < 4) return kMusicExtension;
    std::string end(name.substr(name.size() - 4));
    for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".ogg" || end == ".wav" || end == ".mp3" ? "" : kMusicExtension;
}

// A sound asked for without its extension, beside a file of that name that
// has one ("start" and start.wav): names the file for the game's author.
void hintAtExtension(std::string_view name, std::string_view directory) {
    const std::string_view own = lastPathPart(name);
    if (own.empty() || own.find('.') != std::string_view::npos) return;
    std::string folder = baseDir + std::string(directory) + std::string(name.substr(0, name.size() - own.size()));
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    for (const std::string& there : FolderFiles(folder.c_str())) {
        if (there.size() <= own.size() + 1 || there.compare(0, own.size(), own) != 0 || there[own.size()] != '.')
            continue;
        errorText("no sound file " + std::string(name) + ": did you mean " + std::string(name) +
                  there.substr(own.size()) + "?");
        return;
    }
}

// base + dataDirectory + kind + name + extension, in one allocation.
std::string dataPath(std::string_view base, std::string_view kind, std::string_view name,
                     std::string_view extension) {
    std::string path;
    path.reserve(base.size() + dataDirectory.size() + kind.size() + name.size() + extension.size());
    path.append(base).append(dataDirectory).append(kind).append(name).append(extension);
    return path;
}

}  // namespace

std::string Cache::imageFile(std::string_view name) { return dataPath("", kImages, name, kImageExtension); }
std::string Cache::soundFile(std::string_view name) { return dataPath("", kSounds, name, ""); }
std::string Cache::musicFile(std::string_view name) { return dataPath("", kMusic, name, musicExtension(name)); }

int Cache::getImage(std::string_view name) {
    if (auto it = images_.find(name); it != images_.end()) return it->second;
    const int handle = loadGraph(dataPath(baseDir, kImages, name, kImageExtension), 0);
    // A failed load is announced and remembered like a good one, so a missing
    // file is tried once per run rather than once per frame.
    consoleText("make cache:" + std::string(name));
    images_.emplace(std::string(name), handle);
    return handle;
}

void Cache::deleteImage(std::string_view name) {
    auto it = images_.find(name);
    if (it == images_.end()) return;
    deleteGraph(it->second, 0);
    images_.erase(it);
    consoleText("delete cache:" + std::string(name));
}

int Cache::getSound(std::string_view name) {
    // A hit builds no directory name: it must not allocate.
    if (auto it = sounds_.find(name); it != sounds_.end()) return it->second;
    return loadSound(name, dataDirectory + std::string(kSounds));
}

int Cache::loadSound(std::string_view name, std::string_view directory) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return it->second;
    std::string path;
    path.reserve(baseDir.size() + directory.size() + name.size());
    path.append(baseDir).append(directory).append(name);
    int handle = LoadSoundMem(path.c_str(), soundBuffers, -1);
    if (handle == -1) hintAtExtension(name, directory);
    // A file still being written (or copied in) gets a few seconds to appear.
    for (int retries = 0; handle == -1; ++retries) {
        if (retries == soundRetries) throw Error("file not found:" + path);
        consoleText("loding sound file error!:" + path);
        WaitTimer(soundRetryWaitMs);
        handle = LoadSoundMem(path.c_str(), soundBuffers, -1);
    }
    if (soundVolume_ != loudest) ChangeVolumeSoundMem(soundVolume_, handle);
    sounds_.emplace(std::string(name), handle);
    return handle;
}

void Cache::playMusic(std::string_view name, int loopPosition) { startMusic(name, loopPosition, DX_PLAYTYPE_BACK); }

void Cache::loopMusic(std::string_view name, int loopStart) {
    startMusic(name, loopStart < 0 ? 0 : loopStart, DX_PLAYTYPE_LOOP);
}

void Cache::startMusic(std::string_view name, int loopPosition, int playType) {
    stopMusic();
    if (name.empty()) return;
    const std::string path = dataPath(baseDir, kMusic, name, musicExtension(name));
    SetCreateSoundDataType(DX_SOUNDDATATYPE_FILE);
    music_ = LoadSoundMem(path.c_str(), soundBuffers, -1);
    if (loopPosition != -1) SetLoopPosSoundMem(loopPosition, music_);
    if (musicVolume_ != loudest) ChangeVolumeSoundMem(musicVolume_, music_);
    PlaySoundMem(music_, playType, 1);
    // Only music streams; every other sound decodes into memory.
    SetCreateSoundDataType(DX_SOUNDDATATYPE_MEMNOPRESS);
}

bool Cache::isMusicPlaying() const { return music_ != -1 && SoundPlaying(music_) == 1; }

void Cache::stopMusic() {
    if (music_ != -1) DeleteSoundMem(music_, 0);
    music_ = -1;
}

void Cache::clearSounds() {
    for (const auto& entry : sounds_) DeleteSoundMem(entry.second, 0);
    sounds_.clear();
}

void Cache::clearImages() {
    for (const auto& entry : images_) deleteGraph(entry.second, 0);
    // Released handles must not be handed out or released a second time.
    images_.clear();
}

void Cache::clear() { clearImages(); }

void Cache::setMusicVolume(int volume) {
    musicVolume_ = std::clamp(volume, 0, loudest);
    if (music_ != -1) ChangeVolumeSoundMem(musicVolume_, music_);
}

void Cache::setSoundVolume(int volume) {
    soundVolume_ = std::clamp(volume, 0, loudest);
    for (const auto& entry : sounds_) ChangeVolumeSoundMem(soundVolume_, entry.second);
}

void Cache::pauseMusic() {
    if (music_ != -1) PauseSoundMem(music_);
}

void Cache::resumeMusic() {
    if (music_ != -1) ResumeSoundMem(music_);
}

}  // namespace tx
