#include "tx/TextPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/EngineStage.h"
#include "tx/DxLib.h"

namespace {

using Rows = std::vector<std::string>;

// The double measures 8 pixels a byte at the panel's size: 96 bytes to a row
// of the 800-pixel screen, 28 rows to its 600.
const std::string k90(90, 'a');

struct WrapCase {
    const char* name;
    Rows lines;
    Rows rows;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextPanelWrap : public fake::EngineStage, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextPanelWrap, FitsEachLineToTheScreen) {
    tx::TextPanel panel;
    panel.show(GetParam().lines, "more");
    EXPECT_EQ(panel.rows(), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TextPanelWrap,
    ::testing::Values(
        WrapCase{"Short", {"s.txt:3: error: unknown command", ""}, {"s.txt:3: error: unknown command", ""}},
        // Broken at the last space that fits; the space itself starts no row.
        WrapCase{"AtASpace", {k90 + " bbbbb cc"}, {k90 + " bbbbb", "    cc"}},
        WrapCase{"ExactlyARow", {std::string(96, 'a')}, {std::string(96, 'a')}},
        // A word wider than a row is cut where it fills one, between characters:
        // the two-byte Shift_JIS letter at bytes 95 and 96 goes to the next row.
        WrapCase{"AWordTooWide", {std::string(95, 'a') + "\x82\xa0" + std::string(100, 'b')},
                 {std::string(95, 'a'), "    \x82\xa0" + std::string(90, 'b'), "    " + std::string(10, 'b')}}),
    casename::byName);

class TextPanelTest : public fake::EngineStage {};

TEST_F(TextPanelTest, AFullScreenEndsWithTheLastRowSayingSo) {
    tx::TextPanel panel;
    panel.show(Rows(28, "line"), "more");
    EXPECT_EQ(panel.rows(), Rows(28, "line"));
    panel.show(Rows(40, "line"), "... and more");
    Rows cut(27, "line");
    cut.emplace_back("... and more");
    EXPECT_EQ(panel.rows(), cut);
}

TEST_F(TextPanelTest, DrawQueuesEveryRowOnTheTopLayerInWhite) {
    tx::TextPanel panel;
    panel.show({"one", "two"}, "more");
    ASSERT_TRUE(panel.shown());
    panel.draw();
    ASSERT_EQ(tx::queuedCount(tx::TextPanel::kLayer), 2);
    for (int i = 0; i < 2; ++i) {
        const tx::QUEUE_DRAWING& r = *tx::queuedRecord(tx::TextPanel::kLayer, i);
        EXPECT_EQ(r.type, tx::DRAWING_TEXT);
        EXPECT_EQ(r.text.x, tx::TextPanel::kMargin);
        EXPECT_EQ(r.text.y, tx::TextPanel::kMargin + i * tx::TextPanel::kLineHeight);
        EXPECT_EQ(r.text.fontSize, tx::TextPanel::kFontSize);
        EXPECT_EQ(r.text.color, 0xFFFFFFu);
        EXPECT_EQ(r.blendMode, tx::DX_BLENDMODE_NOBLEND);
        EXPECT_EQ(r.bright, 255);
    }
    EXPECT_STREQ(tx::queuedRecord(tx::TextPanel::kLayer, 1)->text.string, "two");
    panel.clear();
    EXPECT_FALSE(panel.shown());
    tx::flushQueue();
    panel.draw();
    EXPECT_EQ(tx::queuedCount(tx::TextPanel::kLayer), 0);
}

}  // namespace
