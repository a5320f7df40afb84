#pragma once
// The draw calls of the frame being drawn, held against the last shown
// frame's to tell a still frame: one that makes the same calls, in the same
// order and under the same drawing state, while nothing outside the program
// (an expose, a resize, a lost device) needs the picture again. Such a frame
// is neither drawn nor shown: the screen already holds it.
//
// A call that agrees with the last frame's call in its place is held back
// undrawn. At the first that differs the caller draws the held calls, then
// this one and every later one as they come. Nothing is read back from the
// screen: the calls alone decide, which costs a comparison a call.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FrameRecord {
public:
    enum class Kind : std::uint8_t { Clear, Graph, Box, Text };

    struct Call {
        Kind kind = Kind::Clear;
        // The drawing state: blend mode, its parameter, brightness red,
        // green, blue; for a text, the font size too.
        std::array<std::int32_t, 6> state{};
        // Graph: x, y, handle, trans, turn; box: x1, y1, x2, y2, colour,
        // fill; text: x, y, colour.
        std::array<std::int32_t, 6> ints{};
        // Graph: scale, angle.
        std::array<double, 2> reals{};
        // Text: where its bytes lie in the frame's text, and whether it was
        // given at all.
        std::uint32_t textAt = 0, textSize = 0;
        bool hasText = false;
        // What the call returned when it was drawn.
        std::int32_t result = 0;
    };

    enum class Verdict {
        // The same as the last frame's so far: left undrawn, its result is
        // the call's `result`.
        Held,
        // The first call that differs: draw held() first, then this one.
        ReplayThenDraw,
        // Draw it.
        Draw,
    };

    FrameRecord();

    // The next call of the frame; text only for a text.
    Verdict add(const Call& call, const char* text = nullptr);
    // What the call just added returned once drawn.
    void drawn(std::int32_t result);
    // The calls held back in this frame, to draw once the frame differs.
    std::span<const Call> held() const { return {current_.data(), heldCount_}; }
    // The text of one of this frame's calls.
    std::string_view text(const Call& call) const { return {currentText_.data() + call.textAt, call.textSize}; }
    // Every call from now on is drawn, as are the held ones, and the
    // frame is shown: for what changes the picture outside the calls (an
    // image loaded or deleted) or the screen (an expose, a resize).
    void invalidate() { dirty_ = true; }
    // Whether the caller must draw the held calls now, as before reading
    // the back buffer: true once, then the frame counts as differing.
    bool settle();
    // At the flip: whether the frame is the last one again and may be left
    // unshown. Otherwise the caller draws held() before showing it.
    bool still() const { return !dirty_ && !differs_ && heldCount_ == last_.size(); }
    // After the flip, shown or not: this frame is the one the next is held against.
    void endFrame();
    // Whether the frame has differed from the last shown one so far.
    bool differs() const { return differs_; }

private:
    bool same(const Call& a, std::string_view aText, const Call& b, std::string_view bText) const;

    std::vector<Call> last_, current_;
    std::string lastText_, currentText_;
    std::size_t heldCount_ = 0;
    bool differs_ = false;
    // Nothing is shown yet.
    bool dirty_ = true;
};

}  // namespace platform
