#pragma once

#include "tools/assets/Canvas.h"
#include "tools/assets/TextRenderer.h"

namespace tx::assets {

// Paints the screen furniture around the album pictures: the title
// background, the logo, the album buttons, titles and belts, and the
// falling particle.
class InterfacePainter {
public:
    static constexpr int kBeltWidth = 512;  // three side by side always cover the 800 px row
    static constexpr int kBeltHeight = 40;  // centred on y 20 and 580: flush with the screen edges
    static constexpr int kButtonSize = 80;
    static constexpr int kTitleWidth = 560;
    static constexpr int kTitleHeight = 120;
    static constexpr int kParticleSize = 64;

    InterfacePainter(const TextRenderer& serif, const TextRenderer& sans);

    Canvas background() const;
    Canvas logo() const;
    Canvas particle() const;
    // Album 1..7; `picture` is that album's picture.
    Canvas button(int album, const Canvas& picture, bool highlighted) const;
    Canvas title(int album) const;
    Canvas belt(int album) const;

private:
    const TextRenderer& serif_;
    const TextRenderer& sans_;
};

}  // namespace tx::assets
