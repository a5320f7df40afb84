#pragma once

#include <vector>

#include "tools/assets/Canvas.h"
#include "tools/assets/TextRenderer.h"

namespace tx::assets {

// The small data set of the example game: a ball that moves, a button with
// its hover variant, and the sound the button makes when clicked.
class ExampleSet {
public:
    static constexpr int kBallSize = 48;
    static constexpr int kButtonWidth = 160;
    static constexpr int kButtonHeight = 48;
    static constexpr int kClickRate = 22050;

    static Canvas ball();
    static Canvas button(const TextRenderer& font, bool highlighted);
    // A short bright two-note chime, mono samples in -1..1.
    static std::vector<float> click();
};

}  // namespace tx::assets
