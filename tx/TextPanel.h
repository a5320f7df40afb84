#pragma once
// Lines of plain text over everything else on the screen, for a person to
// read: white, wrapped at spaces to the screen's width (a word wider than
// that at a character), and cut with a last line saying so once the screen
// is full. The script player shows a reloaded script's errors with it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class TextPanel {
public:
    static constexpr std::int32_t kFontSize = 16;
    static constexpr std::int32_t kLineHeight = 20;
    static constexpr std::int32_t kMargin = 16;
    // The draw-queue layer it is queued on: the top one.
    static constexpr std::int32_t kLayer = 5;

    // Texts in the game's encoding, one a line; measured and wrapped now.
    // `more` is the last row when not every row fits.
    void show(const std::vector<std::string>& lines, std::string_view more);
    void clear() { rows_.clear(); }
    bool shown() const { return !rows_.empty(); }
    // Queues every row on kLayer; once a frame, after whatever it covers.
    void draw() const;
    // What is shown, a row a line.
    const std::vector<std::string>& rows() const { return rows_; }

private:
    void wrap(std::string_view line, std::int32_t width);

    std::vector<std::string> rows_;
};

}  // namespace tx
