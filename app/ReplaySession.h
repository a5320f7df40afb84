#pragma once
// A recording or playback of the mouse asked for on the command line, around
// one run of the game.

#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

namespace tx {

class ReplaySession {
public:
    explicit ReplaySession(const Options& options)
        : recordName_(options.recordName), replayPath_(options.replayPath) {}

    // Before the first scene is built, so that everything it draws comes
    // from the seed: a recording picks a fresh one (and keeps it for the
    // file), a playback takes the one of its file. randomInt is seeded with it.
    void seedGame();
    // Call once the first scene is built, so that its reset of the replay
    // state comes first: the next update plays the first frame or records it.
    // A recording hands its seed to the platform generator too.
    void start();
    // On a normal quit: a recording becomes replay/new.rpy and replay/NAME.
    // Each file that could not be written, named as the system names it,
    // with why; empty when all were (or nothing was recorded).
    std::vector<std::string> finish();

    std::int32_t seed() const { return seed_; }

    // The file --replay PATH plays: PATH as it is, but for a bare file name
    // that does not open in the working directory and does in the replay/
    // folder below `userFolder` in the user's data folder: that one.
    static std::string findReplay(const std::string& path, const std::string& userFolder);

private:
    std::string recordName_;
    std::string replayPath_;
    std::int32_t seed_ = 0;
};

}  // namespace tx
