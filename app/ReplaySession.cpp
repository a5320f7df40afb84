/*
 * Ties a run's random seed to its mouse recording. seedGame settles the seed, start loads the
 * replay or turns recording on, and finish saves the recording together with that same seed. With
 * neither a record name nor a replay path, all three leave everything as it was.
 */
#include "app/ReplaySession.h"

#include "platform/DxLib.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace tx {

void ReplaySession::seedGame() {
    if (!recordName_.empty()) {
        seed_ = clockSeed();
    } else if (!replayPath_.empty()) {
        // The header's first word, little-endian; what a short file lacks reads as zero.
        unsigned char word[4] = {};
        if (const int file = FileStream_open(toCString(replayPath_).c_str(), "rb"); file != 0) {
            FileStream_read(word, 4, file);
            FileStream_close(file);
        }
        std::uint32_t seed = 0;
        // Goes from the highest byte down: the file bytes 01 02 00 00 give 0x0201, which is 513.
        for (int i = 3; i >= 0; --i) seed = seed << 8 | word[i];
        seed_ = static_cast<std::int32_t>(seed);
    } else {
        return;
    }
    seedRandomInt(seed_);
}

void ReplaySession::start() {
    if (!replayPath_.empty()) input->loadReplay(replayPath_);
    if (recordName_.empty()) return;
    seedRandom(seed_);
    input->startRecording();
}

namespace {

bool opens(const std::string& path) {
    const int file = FileStream_open(toCString(path).c_str(), "rb");
    if (file != 0) FileStream_close(file);
    return file != 0;
}

}  // namespace

std::string ReplaySession::findReplay(const std::string& path, const std::string& userFolder) {
    // "." and ".." hold no separator, so they need their own test. The file is tried last, and the
    // working directory wins over the user's folder.
    if (path.empty() || userFolder.empty() || path == "." || path == ".." ||
        lastPathSeparator(path) != std::string::npos || opens(path))
        return path;
    const std::string folder = UserDataFolder(toCString(userFolder + "\\replay").c_str());
    if (folder.empty() || !opens(folder + path)) return path;
    return folder + path;
}

std::vector<std::string> ReplaySession::finish() {
    if (recordName_.empty()) return {};
    input->saveReplay(recordName_, seed_, 0, 0, 0, true);
    return input->unsaved;
}

}  // namespace tx
