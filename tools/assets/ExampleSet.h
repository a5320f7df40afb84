#pragma once

#include <vector>

#include "tools/assets/Canvas.h"
#include "tools/assets/TextRenderer.h"

namespace tx::assets {

// The small data sets of the example games. hello: a ball that moves, a
// button with its hover variant, and the sound the button makes when
// clicked. stars: a falling star, the basket that catches it, the sounds of
// a catch and of a miss, and music that loops.
class ExampleSet {
public:
    static constexpr int kBallSize = 48;
    static constexpr int kButtonWidth = 160;
    static constexpr int kButtonHeight = 48;
    static constexpr int kClickRate = 22050;
    static constexpr int kStarSize = 32;
    static constexpr int kBasketWidth = 96;
    static constexpr int kBasketHeight = 24;

    static Canvas ball();
    static Canvas button(const TextRenderer& font, bool highlighted);
    // A short bright two-note chime, mono samples in -1..1.
    static std::vector<float> click();

    // Five points, gold, with empty corners: a burst of it needs a cut from the middle.
    static Canvas star();
    static Canvas basket();
    // The chime an octave up, at the same rate.
    static std::vector<float> sparkle();
    // A soft low thud, at the same rate.
    static std::vector<float> thud();
    // The stars' night music, interleaved stereo at kNightRate: a second of
    // rising pad, then four seconds that loop, from kNightLoopMs on, without
    // a quiet moment.
    static constexpr int kNightRate = 44100;
    static constexpr int kNightLoopMs = 1000;
    static std::vector<float> night();
};

}  // namespace tx::assets
