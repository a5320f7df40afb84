#pragma once

#include <vector>

#include "tools/assets/Canvas.h"

namespace tx::assets {

// The programs' icons for a desktop's menu, drawn afresh at each size so that
// the small ones stay sharp. gallery: two picture cards, one tilted behind
// the other, a landscape on the front one; stars: a gold star falling into
// a basket under a night sky.
class IconPainter {
public:
    // The sizes a desktop theme looks for, in pixels a side.
    static const std::vector<int>& sizes();

    static Canvas gallery(int size);
    static Canvas stars(int size);
};

}  // namespace tx::assets
