#pragma once

#include <string>

#include "tools/assets/Canvas.h"

namespace tx::assets {

// Renders lines of text with a system font (found through fontconfig) into
// canvases, so titles are real, legible letters.
class TextRenderer {
public:
    // `family` is a fontconfig pattern such as "DejaVu Serif:bold"; when
    // nothing usable matches, `fallback` is tried.
    TextRenderer(const std::string& family, const std::string& fallback);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    // The text in `color`, on a transparent canvas just large enough for it.
    // `tracking` adds pixels between letters.
    Canvas render(const std::string& text, int pointSize, const Color& color, int tracking = 0) const;

private:
    std::string path_;
};

// Finds a font file for a fontconfig pattern; empty when there is none.
std::string findFont(const std::string& pattern);

}  // namespace tx::assets
