#pragma once
// A recording or playback of the mouse asked for on the command line, around
// one run of the game.

#include <cstdint>
#include <string>

#include "app/Options.h"

namespace tx {

class ReplaySession {
public:
    explicit ReplaySession(const Options& options)
        : recordName_(options.recordName), replayPath_(options.replayPath) {}

    // Call once the first scene is built, so that its reset of the replay
    // state comes first: the next update plays the first frame or records it.
    // A recording seeds the platform generator afresh and keeps the seed.
    void start();
    // On a normal quit: a recording becomes replay/new.rpy and replay/NAME.
    void finish();

    std::int32_t seed() const { return seed_; }

private:
    std::string recordName_;
    std::string replayPath_;
    std::int32_t seed_ = 0;
};

}  // namespace tx
