#include "tx/TextPanel.h"

#include <algorithm>

#include "tx/DxLib.h"
#include "tx/Utils.h"

namespace tx {

namespace {

// The rows after the first of a wrapped line start further in.
constexpr std::string_view kIndent = "    ";

bool fits(std::string_view text, std::int32_t width) { return textWidth(text, TextPanel::kFontSize) <= width; }

// The longest start of `text` that fits, cut between characters, and at
// least one character beyond its first `kept` bytes, so that a row never
// stays empty.
std::size_t fittingBytes(std::string_view text, std::size_t kept, std::int32_t width) {
    std::size_t fit = kept;
    while (fit < text.size()) {
        const std::size_t next =
            std::min(text.size(), fit + static_cast<std::size_t>(characterBytes(static_cast<unsigned char>(text[fit]))));
        if (fit > kept && !fits(text.substr(0, next), width)) break;
        fit = next;
    }
    return fit;
}

}  // namespace

void TextPanel::show(const std::vector<std::string>& lines, std::string_view more) {
    rows_.clear();
    const std::int32_t width = screenWidth - 2 * kMargin;
    for (const std::string& line : lines) wrap(line, width);
    const auto room = static_cast<std::size_t>(std::max(1, (screenHeight - 2 * kMargin) / kLineHeight));
    if (rows_.size() <= room) return;
    rows_.resize(room - 1);
    rows_.emplace_back(more);
}

void TextPanel::wrap(std::string_view line, std::int32_t width) {
    const std::size_t rowsBefore = rows_.size();
    std::string row;
    std::size_t own = 0;  // where the row's own text starts, after its indent
    const auto breakRow = [&] {
        rows_.push_back(std::move(row));
        row.assign(kIndent);
        own = kIndent.size();
    };
    while (!line.empty()) {
        // A row starts with a word, not with the spaces before it.
        if (row.size() == own) line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        if (line.empty()) break;
        // The next word, with the spaces before it.
        const std::size_t end = std::min(line.find(' ', line.find_first_not_of(' ')), line.size());
        std::string candidate = row + std::string(line.substr(0, end));
        if (fits(candidate, width)) {
            row = std::move(candidate);
            line.remove_prefix(end);
        } else if (row.size() > own) {
            breakRow();
        } else {
            // Too wide for a row of its own: as much of it as fits.
            const std::size_t fit = fittingBytes(candidate, row.size(), width);
            line.remove_prefix(fit - row.size());
            row = candidate.substr(0, fit);
            breakRow();
        }
    }
    if (row.size() > own || rows_.size() == rowsBefore) rows_.push_back(std::move(row));
}

void TextPanel::draw() const {
    std::int32_t y = kMargin;
    for (const std::string& row : rows_) {
        queueText(kLayer, kMargin, y, kFontSize, row, 0xFFFFFF, 0, DX_BLENDMODE_NOBLEND, 255, 255);
        y += kLineHeight;
    }
}

}  // namespace tx
