/*
 * Synthesises a page turn and a door lock by shaping filtered noise and decaying sines with
 * envelopes, one sample per loop pass. Each function seeds its own generator with a constant, so
 * the result repeats from run to run; an added or removed draw changes all the noise after it. The
 * layers are summed, faded out at the end and normalised last, so the gains inside the loops only
 * set the balance between layers.
 */
#include "tools/assets/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assets/Biquad.h"
#include "tools/assets/Noise.h"
#include "tools/assets/WavWriter.h"

namespace tx::assets {

namespace {

constexpr float kTau = 6.2831853f;

float white(Rng& rng) { return rng.unit() * 2.0f - 1.0f; }

// Rises over `attack` seconds, then falls off exponentially with time constant `decay`.
float env(float t, float attack, float decay) {
    // Zero before the start lets callers delay a layer by subtracting its start time, as in env(t
    // - 0.26f, ...).
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A struck piece of metal: a few inharmonic partials dying away.
float ring(float t, float base, float decay, float amount) {
    if (t < 0) return 0;
    static const std::array<float, 5> ratios{1.0f, 1.52f, 2.31f, 3.07f, 4.13f};
    float s = 0;
    for (size_t i = 0; i < ratios.size(); ++i) {
        // Higher partials start quieter and die sooner: the fifth has a fifth of the first's
        // amplitude and decays 3.4 times as fast.
        s += std::sin(kTau * base * ratios[i] * t) * std::exp(-t * (1.0f + 0.6f * i) / decay) / (1.0f + i);
    }
    return s * amount;
}

}  // namespace

std::vector<float> SoundEffects::pageTurn() {
    const float rate = kPageRate;
    const int n = static_cast<int>(0.5f * rate);
    std::vector<float> out(static_cast<size_t>(n));
    Rng rng(501);
    Biquad swish(Biquad::Kind::BandPass, rate, 900, 0.8f);
    Biquad air(Biquad::Kind::HighPass, rate, 2500, 0.7f);
    Biquad flap(Biquad::Kind::BandPass, rate, 420, 1.2f);
    float crackle = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // The sweep brightens as the page speeds up, then settles.
        swish.tune(900.0f + 3200.0f * std::sin(std::min(t / 0.3f, 1.0f) * 3.14159f), 0.8f);
        const float body = env(t, 0.09f, 0.11f) * (0.8f + 0.2f * std::sin(kTau * 23.0f * t));
        float s = swish.process(white(rng)) * body * 1.4f;
        s += air.process(white(rng)) * env(t - 0.02f, 0.06f, 0.08f) * 0.35f;
        // Paper crackle: sparse little ticks while the page bends.
        if (t > 0.03f && t < 0.3f && rng.unit() < 0.012f) crackle = white(rng) * 0.9f;
        s += crackle;
        // Decays per sample, not per second, so a tick of 0.9 drops to 0.495 and then 0.27, gone
        // within a few samples.
        crackle *= 0.55f;
        // The page landing.
        s += flap.process(white(rng)) * env(t - 0.26f, 0.008f, 0.045f) * 2.2f;
        // Fades over the last 0.05 s so the end does not click: the factor is 1 up to t = 0.45 and
        // 0.5 at 0.475.
        out[static_cast<size_t>(i)] = s * std::min(1.0f, (0.5f - t) / 0.05f);
    }
    WavWriter::normalize(out, 0.85f);
    return out;
}

std::vector<float> SoundEffects::doorLock() {
    const float rate = kDoorRate;
    const int n = static_cast<int>(0.8f * rate);
    std::vector<float> out(static_cast<size_t>(n));
    Rng rng(503);
    Biquad tick(Biquad::Kind::HighPass, rate, 3000, 0.7f);
    Biquad scrape(Biquad::Kind::BandPass, rate, 2600, 2.0f);
    Biquad slam(Biquad::Kind::LowPass, rate, 1800, 0.7f);
    Biquad rattle(Biquad::Kind::BandPass, rate, 3800, 3.0f);
    const float clack = 0.30f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        float s = 0;
        // The key meeting the pins.
        s += tick.process(white(rng)) * env(t - 0.015f, 0.0008f, 0.004f) * 0.8f;
        s += ring(t - 0.015f, 2300.0f, 0.025f, 0.35f);
        // The cylinder turning, gritty.
        const float grit = 0.5f + 0.5f * std::sin(kTau * 37.0f * t) * std::sin(kTau * 11.0f * t);
        // Half a sine from 0.05 s to the bolt at 0.30 s, zero at both ends so the scrape swells
        // and fades without a jump.
        const float turning = t > 0.05f && t < clack ? std::sin((t - 0.05f) / (clack - 0.05f) * 3.14159f) : 0.0f;
        s += scrape.process(white(rng)) * turning * grit * 0.25f;
        // The bolt: a thud, a burst and the latch ringing.
        const float tb = t - clack;
        if (tb >= 0) {
            // Slides from 130 towards 60, giving the thud its falling pitch.
            const float pitch = 60.0f + 70.0f * std::exp(-tb / 0.02f);
            s += std::sin(kTau * pitch * tb) * env(tb, 0.002f, 0.07f) * 0.9f;
            s += slam.process(white(rng)) * env(tb, 0.001f, 0.018f) * 1.1f;
            s += ring(tb, 1150.0f, 0.12f, 0.55f);
        } else {
            slam.process(0);
        }
        // The bolt settling: two little rattles.
        const float rattles = env(t - clack - 0.035f, 0.0005f, 0.006f) + env(t - clack - 0.07f, 0.0005f, 0.006f);
        // The envelope shapes the noise before the filter here, unlike the other layers, so the
        // filter rings on after each burst.
        s += rattle.process(white(rng) * rattles) * 0.9f;
        out[static_cast<size_t>(i)] = s * std::min(1.0f, (0.8f - t) / 0.05f);
    }
    WavWriter::normalize(out, 0.85f);
    return out;
}

}  // namespace tx::assets
