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

namespace {

// Two notes a little apart, each dying away.
std::vector<float> chime(float low, float high) {
    const float rate = ExampleSet::kClickRate;
    const float length = 0.5f;
    std::vector<float> out(static_cast<std::size_t>(length * rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float s = std::sin(kTau * low * t) * std::exp(-t / 0.06f);
        const float t2 = t - 0.08f;
        if (t2 >= 0) s += std::sin(kTau * high * t2) * std::exp(-t2 / 0.09f);
        // A few milliseconds of rise and a fade at the end: no click at either.
        out[i] = s * std::min({1.0f, t / 0.003f, (length - t) / 0.1f});
    }
    WavWriter::normalize(out, 0.8f);
    return out;
}

}  // namespace

std::vector<float> ExampleSet::click() { return chime(880.0f, 1320.0f); }

std::vector<float> ExampleSet::sparkle() { return chime(1760.0f, 2640.0f); }

std::vector<float> ExampleSet::thud() {
    const float rate = kClickRate;
    const float length = 0.3f;
    std::vector<float> out(static_cast<std::size_t>(length * rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        // Falling in pitch as it dies away.
        const float s = std::sin(kTau * (90.0f - 120.0f * t) * t) * std::exp(-t / 0.08f);
        out[i] = s * std::min({1.0f, t / 0.003f, (length - t) / 0.05f});
    }
    WavWriter::normalize(out, 0.8f);
    return out;
}

std::vector<float> ExampleSet::night() {
    constexpr float rate = kNightRate, loopStart = kNightLoopMs / 1000.0f, loopLength = 4.0f;
    const auto frames = static_cast<std::size_t>((loopStart + loopLength) * rate);
    std::vector<float> out(2 * frames);
    // A minor and F major, two seconds each; the intro swells into the first.
    const float chords[2][3] = {{220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f}};
    // A slow pluck on each half second of the loop, high to low.
    const float tune[8] = {659.26f, 523.25f, 587.33f, 440.0f, 523.25f, 440.0f, 392.0f, 440.0f};
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float inLoop = t - loopStart;
        const int chord = inLoop < 2.0f ? 0 : 1;
        float pad = 0;
        for (float f : chords[chord]) pad += std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2.0f * f * t);
        pad *= inLoop < 0 ? t / loopStart : 1.0f;
        float pluck = 0;
        if (inLoop >= 0) {
            const int note = static_cast<int>(inLoop / 0.5f);
            const float since = inLoop - static_cast<float>(note) * 0.5f;
            pluck = std::sin(kTau * tune[note] * since) * std::exp(-since / 0.15f) * std::min(1.0f, since / 0.003f);
        }
        // The pad in the middle, the tune a little to the right.
        out[2 * i] = 0.2f * pad + 0.4f * pluck;
        out[2 * i + 1] = 0.2f * pad + 0.6f * pluck;
    }
    WavWriter::normalize(out, 0.6f);
    return out;
}

Canvas ExampleSet::star() {
    const float c = kStarSize / 2.0f, outer = c - 1.0f, inner = outer * 0.45f;
    Canvas canvas(kStarSize, kStarSize);
    const Color gold = hex(0xFFD23C);
    // Ten triangles around the middle, one for each edge of the outline;
    // twice, so that the seams where two meet fill up too.
    for (int k = 0; k < 20; ++k) {
        const float a0 = kTau * static_cast<float>(k % 10) / 10.0f, a1 = kTau * static_cast<float>(k % 10 + 1) / 10.0f;
        const float r0 = k % 2 == 0 ? outer : inner, r1 = k % 2 == 0 ? inner : outer;
        canvas.fillTriangle(c, c, c + r0 * std::sin(a0), c - r0 * std::cos(a0), c + r1 * std::sin(a1),
                            c - r1 * std::cos(a1), gold);
    }
    canvas.glow(c, c, inner * 1.2f, hex(0xFFFFFF), 0.7f);
    return canvas;
}

Canvas ExampleSet::basket() {
    const float w = kBasketWidth, h = kBasketHeight;
    Canvas c(kBasketWidth, kBasketHeight);
    c.fillRoundRect(1, 4, w - 1, h - 1, 8, hex(0x8A5A2B));
    c.fillRoundRect(1, 1, w - 1, 8, 4, hex(0xC08040));
    for (float x = 14; x < w - 8; x += 14) c.strokeLine(x, 8, x - 4, h - 3, 1.5f, hex(0x5E3A18));
    return c;
}

}  // namespace tx::assets
