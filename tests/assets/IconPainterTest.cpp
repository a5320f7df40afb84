/*
 * Paints both icons at the sizes that IconPainter::sizes() gives and judges them by alpha and
 * brightness, not against stored pictures.
 */
#include "tools/assets/IconPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using tx::assets::Canvas;
using tx::assets::IconPainter;

struct Painted {
    const char* name;
    Canvas (*paint)(int);
};

const Painted kIcons[] = {{"gallery", IconPainter::gallery}, {"stars", IconPainter::stars}};

// What a menu shows at each size: a rounded tile, its corners see-through,
// its middle solid and not one flat colour.
TEST(IconPainter, EachIconIsARoundedTileAtEverySize) {
    for (const Painted& icon : kIcons) {
        for (int size : IconPainter::sizes()) {
            SCOPED_TRACE(std::string(icon.name) + " at " + std::to_string(size));
            const Canvas c = icon.paint(size);
            ASSERT_EQ(c.width(), size);
            ASSERT_EQ(c.height(), size);
            // The two reads mirror each other, so two turns reach four corners: at size 16 these
            // are (0,0) and (15,0), then (15,15) and (0,15).
            for (int corner : {0, size - 1}) {
                EXPECT_LT(c.at(corner, corner).a, 0.05f);
                EXPECT_LT(c.at(size - 1 - corner, corner).a, 0.05f);
            }
            float lowest = 1, highest = 0;
            // Integer division bounds the middle half: at size 16 both x and y run from 4 to 11,
            // which stays clear of the rounded corners and see-through edges.
            for (int y = size / 4; y < size * 3 / 4; ++y) {
                for (int x = size / 4; x < size * 3 / 4; ++x) {
                    const auto& p = c.at(x, y);
                    EXPECT_GT(p.a, 0.95f) << x << "," << y;
                    const float light = p.r + p.g + p.b;
                    lowest = std::min(lowest, light);
                    highest = std::max(highest, light);
                }
            }
            EXPECT_GT(highest - lowest, 0.5f) << "the middle is one flat colour";
        }
    }
}

}  // namespace
