#pragma once

#include <vector>

namespace tx::assets {

// The two sound effects, synthesised as mono samples in -1..1.
class SoundEffects {
public:
    static constexpr int kPageRate = 22050;
    static constexpr int kDoorRate = 44100;

    // A page lifted, swept over and laid down.
    static std::vector<float> pageTurn();
    // A key turning in a lock and the bolt snapping home.
    static std::vector<float> doorLock();
};

}  // namespace tx::assets
