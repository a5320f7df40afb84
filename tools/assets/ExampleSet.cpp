#include "tools/assets/ExampleSet.h"

#include <algorithm>
#include <cmath>

#include "tools/assets/WavWriter.h"

namespace tx::assets {

namespace {

constexpr float kTau = 6.2831853f;

}  // namespace

Canvas ExampleSet::ball() {
    const float s = kBallSize, r = s / 2.0f - 2.0f;
    Canvas c(kBallSize, kBallSize);
    c.fillCircle(s / 2.0f, s / 2.0f + 1.5f, r, hex(0x000000, 0.4f));
    c.fillCircle(s / 2.0f, s / 2.0f, r, hex(0xE8642C));
    // Lit from the top left, so the motion reads as a ball and not a disc.
    c.fillCircle(s / 2.0f - r * 0.1f, s / 2.0f - r * 0.1f, r * 0.8f, hex(0xF59A4A));
    c.glow(s / 2.0f - r * 0.35f, s / 2.0f - r * 0.4f, r * 0.5f, hex(0xFFFFFF), 0.8f);
    return c;
}

Canvas ExampleSet::button(const TextRenderer& font, bool highlighted) {
    const float w = kButtonWidth, h = kButtonHeight;
    Canvas c(kButtonWidth, kButtonHeight);
    c.fillRoundRect(2, 3, w - 2, h - 1, 12, hex(0x000000, 0.5f));
    c.fillRoundRect(2, 2, w - 2, h - 3, 12, highlighted ? hex(0x4C8DF0) : hex(0x2A5CB0));
    c.strokeRoundRect(2.5f, 2.5f, w - 2.5f, h - 3.5f, 11.5f, 1.5f, highlighted ? hex(0xFFFFFF) : hex(0x9CC0FF));
    const Canvas label = font.render("Click me", 20, hex(0xFFFFFF));
    c.draw(label, (kButtonWidth - label.width()) / 2, (kButtonHeight - 1 - label.height()) / 2);
    return c;
}

std::vector<float> ExampleSet::click() {
    const float rate = kClickRate;
    const float length = 0.5f;
    std::vector<float> out(static_cast<std::size_t>(length * rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float s = std::sin(kTau * 880.0f * t) * std::exp(-t / 0.06f);
        const float t2 = t - 0.08f;
        if (t2 >= 0) s += std::sin(kTau * 1320.0f * t2) * std::exp(-t2 / 0.09f);
        // A few milliseconds of rise and a fade at the end: no click at either.
        out[i] = s * std::min({1.0f, t / 0.003f, (length - t) / 0.1f});
    }
    WavWriter::normalize(out, 0.8f);
    return out;
}

}  // namespace tx::assets
