#pragma once

#include <string>

#include "tools/assets/Canvas.h"

namespace tx::assets {

// What the interface needs to know about an album to dress its title and
// belts in the picture's own colours.
struct AlbumTheme {
    std::string title;
    Color light;   // highlights and lettering
    Color deep;    // backgrounds of belts and frames
    Color accent;  // ornaments
};

// Paints the seven album pictures, one scene each.
class AlbumPainter {
public:
    static constexpr int kCount = 7;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // Album 1..7.
    static const AlbumTheme& theme(int album);
    static Canvas paint(int album);
};

}  // namespace tx::assets
