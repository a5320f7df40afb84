/*
 * Synthesises the title piece from note tables. The render turns each table entry into a voice, a
 * function of the seconds since its note began, and Mix::add sums it into left, right and a mono
 * reverb send. Once all voices are in, a single pass adds the reverb, fades the end and
 * interleaves the channels, and normalising comes last. Times in the tables are in beats and
 * become seconds through kBeat; pitches are MIDI numbers and become frequencies through hz.
 */
#include "tools/assets/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "tools/assets/Biquad.h"
#include "tools/assets/Noise.h"
#include "tools/assets/Reverb.h"
#include "tools/assets/WavWriter.h"

namespace tx::assets {

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kBeat = 0.6f;  // 100 beats per minute
constexpr float kRateF = static_cast<float>(Music::kRate);

// Equal temperament from note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880.
float hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

// `beat` is the start counted from the beginning of the piece and `beats` the length. The voicing
// runs from low to high, which the harp relies on for its upward roll.
struct Chord {
    float beat, beats;
    int bass;
    std::array<int, 4> voicing;
};

struct Note {
    float beat, beats;
    int pitch;
};

// Stereo mix buffers plus a mono send into the reverb.
struct Mix {
    std::vector<float> left, right, send;
    explicit Mix(size_t frames) : left(frames), right(frames), send(frames) {}

    // `voice` is called once per sample in rising time order, so it may carry state such as a
    // filter. Samples that fall outside the buffers are skipped.
    template <typename Voice>
    void add(float startSeconds, float seconds, float gain, float pan, float reverb, Voice voice) {
        const long first = std::lround(startSeconds * kRateF);
        const long count = std::lround(seconds * kRateF);
        // Equal-power panning: the squares of the two gains add up to the same sum at every
        // position. Pan 0 gives each side 0.707 of `gain`, and -1 gives the left all of it. The
        // reverb send ignores the pan.
        const float gl = gain * std::sqrt(0.5f * (1.0f - pan)), gr = gain * std::sqrt(0.5f * (1.0f + pan));
        for (long i = 0; i < count; ++i) {
            const long at = first + i;
            if (at < 0 || at >= static_cast<long>(left.size())) continue;
            const float s = voice(static_cast<float>(i) / kRateF);
            left[static_cast<size_t>(at)] += s * gl;
            right[static_cast<size_t>(at)] += s * gr;
            send[static_cast<size_t>(at)] += s * gain * reverb;
        }
    }
};

// Fades a voice out over `release` seconds once its note is over.
float released(float t, float length, float release) { return t < length ? 1.0f : std::exp(-(t - length) / release); }

// A linear rise from zero, which avoids a click at the start of a note.
float attackOf(float t, float attack) { return t < attack ? t / attack : 1.0f; }

float bell(float t, float f, float length) {
    const float vib = 1.0f + 0.0035f * std::sin(kTau * 5.2f * t) * std::min(1.0f, std::max(0.0f, (t - 0.25f) / 0.3f));
    // Modulation depth: 1.85 at the strike, settling towards 0.25, so the tone starts bright and
    // mellows.
    const float index = 1.6f * std::exp(-t / 0.35f) + 0.25f;
    const float ph = kTau * f * vib * t;
    float s = std::sin(ph + index * std::sin(ph));
    s += 0.18f * std::sin(2.0f * ph) * std::exp(-t / 0.25f);
    return s * attackOf(t, 0.004f) * (0.35f + 0.65f * std::exp(-t / 0.9f)) * released(t, length, 0.12f);
}

// Six harmonics, each starting at 0.55 of the one before. Higher ones die faster, at 1.7 per
// second for the first and 5.7 for the sixth. There is no note length: the string simply rings
// down.
float harp(float t, float f) {
    float s = 0, amp = 1.0f;
    for (int k = 1; k <= 6; ++k) {
        s += std::sin(kTau * f * static_cast<float>(k) * t) * amp * std::exp(-t * (0.9f + 0.8f * static_cast<float>(k)));
        amp *= 0.55f;
    }
    return s * attackOf(t, 0.003f);
}

// The second harmonic fades within a fraction of a second and marks the pluck, while the level
// sinks towards half until the release.
float bass(float t, float f, float length) {
    const float ph = kTau * f * t;
    const float s = std::sin(ph) + 0.3f * std::sin(2.0f * ph) * std::exp(-t / 0.2f) + 0.08f * std::sin(3.0f * ph);
    return s * attackOf(t, 0.006f) * (0.5f + 0.5f * std::exp(-t / 0.5f)) * released(t, length, 0.07f);
}

// The entries follow on without gaps and end at beat 70, which must agree with lastBeat in render.
// The entry at beat 64 gets special treatment there.
const Chord kChords[] = {
    {0, 4, 48, {60, 64, 67, 72}},   // C
    {4, 4, 47, {59, 62, 67, 71}},   // G/B
    {8, 4, 45, {57, 60, 64, 69}},   // Am
    {12, 4, 43, {55, 59, 64, 67}},  // Em/G
    {16, 4, 41, {57, 60, 65, 69}},  // F
    {20, 4, 40, {55, 60, 64, 67}},  // C/E
    {24, 4, 38, {57, 60, 62, 65}},  // Dm7
    {28, 4, 43, {55, 59, 62, 65}},  // G7
    {32, 4, 48, {60, 64, 67, 72}},  // C
    {36, 4, 47, {59, 62, 67, 71}},  // G/B
    {40, 4, 45, {57, 60, 64, 69}},  // Am
    {44, 4, 43, {55, 59, 64, 67}},  // Em/G
    {48, 4, 41, {57, 60, 65, 69}},  // F
    {52, 4, 43, {55, 59, 62, 67}},  // G
    {56, 2, 40, {55, 59, 64, 67}},  // Em
    {58, 2, 45, {57, 60, 64, 69}},  // Am
    {60, 2, 38, {57, 62, 65, 69}},  // Dm
    {62, 2, 43, {55, 59, 62, 65}},  // G7
    {64, 6, 36, {60, 64, 67, 72}},  // C, held to the end
};

// Two eight-bar phrases, the second climbing higher, then the last note.
const Note kMelody[] = {
    {0, 1, 76},    {1, 1, 79},    {2, 1.5f, 84}, {3.5f, .5f, 83},
    {4, 1, 81},    {5, 1, 79},    {6, 2, 74},
    {8, 1, 72},    {9, 1, 76},    {10, 1.5f, 81}, {11.5f, .5f, 79},
    {12, 1, 79},   {13, 1, 76},   {14, 2, 71},
    {16, 1, 69},   {17, 1, 72},   {18, 1.5f, 77}, {19.5f, .5f, 76},
    {20, 1, 76},   {21, 1, 74},   {22, 1, 72},   {23, 1, 67},
    {24, 1, 77},   {25, .5f, 76}, {25.5f, .5f, 74}, {26, 1.5f, 81}, {27.5f, .5f, 77},
    {28, 2, 79},   {30, 1, 77},   {31, 1, 74},
    {32, .5f, 76}, {32.5f, .5f, 77}, {33, 1, 79}, {34, 1.5f, 84}, {35.5f, .5f, 86},
    {36, 1, 88},   {37, 1, 86},   {38, 1, 83},   {39, 1, 79},
    {40, 1.5f, 81}, {41.5f, .5f, 79}, {42, 1, 76}, {43, 1, 72},
    {44, 1, 71},   {45, .5f, 72}, {45.5f, .5f, 74}, {46, 2, 76},
    {48, 1, 77},   {49, 1, 81},   {50, 1.5f, 84}, {51.5f, .5f, 81},
    {52, 1, 83},   {53, .5f, 81}, {53.5f, .5f, 79}, {54, 2, 74},
    {56, 1, 76},   {57, 1, 79},   {58, 1, 81},   {59, 1, 84},
    {60, 1.5f, 86}, {61.5f, .5f, 84}, {62, 2, 83},
};

}  // namespace

std::vector<float> Music::render() {
    const float lastBeat = 70.0f;
    // 70 beats of 0.6 s plus one second for the tail to ring: 43 s.
    const float seconds = lastBeat * kBeat + 1.0f;
    const size_t frames = static_cast<size_t>(seconds * kRateF);
    Mix mix(frames);

    for (const Note& n : kMelody) {
        const float f = hz(n.pitch), len = n.beats * kBeat;
        // The extra 0.8 s leaves room for the release, which is down to about a thousandth by
        // then, so the cut is not heard.
        mix.add(n.beat * kBeat, len + 0.8f, 0.30f, 0.15f, 0.55f, [f, len](float t) { return bell(t, f, len); });
    }
    // The closing note, and its echo an octave up.
    mix.add(64 * kBeat, 4.5f, 0.30f, 0.15f, 0.6f, [](float t) { return bell(t, hz(84), 3.2f); });
    mix.add(65 * kBeat, 3.5f, 0.12f, -0.3f, 0.7f, [](float t) { return bell(t, hz(96), 2.0f); });

    for (const Chord& c : kChords) {
        const bool last = c.beat >= 64;
        // Harp: up and down the chord in eighths; the last chord rolled once.
        const std::array<int, 8> order{0, 1, 2, 3, 2, 1, 2, 1};
        // A four-beat chord gets 8 eighths. A two-beat chord gets 4 and so only climbs. The last
        // chord plays its four notes once, a quarter of a beat (0.15 s) apart.
        const int steps = last ? 4 : static_cast<int>(c.beats * 2);
        for (int i = 0; i < steps; ++i) {
            const int pitch = c.voicing[static_cast<size_t>(last ? i : order[static_cast<size_t>(i % 8)])];
            const float f = hz(pitch), start = (c.beat + (last ? 0.25f : 0.5f) * i) * kBeat;
            // The pan cycles through -0.35, -0.25 and -0.15, so the harp moves a little around its
            // place on the left.
            mix.add(start, last ? 4.0f : 1.4f, 0.12f, -0.35f + 0.1f * (i % 3), 0.45f, [f](float t) { return harp(t, f); });
        }
        // Pad: three detuned saws per note, filtered warm.
        const float len = c.beats * kBeat;
        for (size_t v = 0; v < c.voicing.size(); ++v) {
            // An octave below the harp's notes.
            const float f = hz(c.voicing[v] - 12);
            for (int side = -1; side <= 1; side += 2) {
                // Each voice needs a filter of its own, because it remembers earlier samples. Held
                // by pointer, that memory can change although the lambda's call operator is const.
                auto filter = std::make_shared<Biquad>(Biquad::Kind::LowPass, kRateF, 1100.0f, 0.7f);
                const float detune = 1.0f + 0.004f * static_cast<float>(side);
                mix.add(c.beat * kBeat, len + 0.9f, 0.028f, 0.6f * static_cast<float>(side), 0.6f,
                        [f, detune, len, filter](float t) {
                            float s = 0;
                            for (float d : {1.0f, detune, 2.0f - detune}) {
                                const float ph = f * d * t;
                                // A sawtooth from the fraction of the cycle: 0.25 gives -0.5 and
                                // 0.5 gives 0.
                                s += 2.0f * (ph - std::floor(ph)) - 1.0f;
                            }
                            const float e = std::min(1.0f, t / 0.35f) * released(t, len, 0.35f);
                            return filter->process(s) * e;
                        });
            }
        }
        // Bass: root, a push into the octave, root again.
        const float bf = hz(c.bass);
        // Each entry holds the start within the chord, the length in beats, and the pitch: 1 for
        // the root, 2 for its octave, 1.5 for the fifth, which is played at the tempered ratio
        // 1.4983.
        const std::array<std::array<float, 3>, 4> pattern{{{0, 1.5f, 1}, {1.5f, 0.5f, 2}, {2, 1, 1}, {3, 1, 1.5f}}};
        for (const auto& p : pattern) {
            // A two-beat chord keeps only the entries at 0 and 1.5.
            if (p[0] >= c.beats) continue;
            const float f = p[2] == 2 ? bf * 2.0f : (p[2] == 1.5f ? bf * 1.4983f : bf);
            const float l = (last ? c.beats : p[1]) * kBeat;
            mix.add((c.beat + p[0]) * kBeat, l + 0.3f, 0.34f, 0.0f, 0.1f, [f, l](float t) { return bass(t, f, l); });
            // The last chord plays its root once, held for all six beats.
            if (last) break;
        }
    }

    // Percussion from the second line on: a soft kick and off-beat ticks.
    Rng rng(601);
    for (int beat = 16; beat < 64; ++beat) {
        // The kick joins at beat 32, on every second beat; the ticks already run from 16. Both
        // stop before the closing chord at 64.
        if (beat >= 32 && beat % 2 == 0) {
            mix.add(beat * kBeat, 0.4f, 0.30f, 0.0f, 0.05f, [](float t) {
                // The integral of a falling pitch: the frequency starts at 140 Hz and drops to 50
                // with a time constant of 0.03 s. Multiplying a changing frequency by `t` would
                // not give that glide.
                const float ph = kTau * (50.0f * t + 90.0f * 0.03f * (1.0f - std::exp(-t / 0.03f)));
                return std::sin(ph) * std::exp(-t / 0.16f);
            });
        }
        // A fresh filter and noise source for every tick, so none inherits the state of the one
        // before.
        auto hat = std::make_shared<Biquad>(Biquad::Kind::HighPass, kRateF, 7000.0f, 0.7f);
        const uint32_t seed = rng.next();
        auto noise = std::make_shared<Rng>(seed);
        mix.add((beat + 0.5f) * kBeat, 0.08f, 0.06f, 0.4f, 0.2f,
                [hat, noise](float t) { return hat->process(noise->unit() * 2.0f - 1.0f) * std::exp(-t / 0.025f); });
    }

    Reverb room(kRate, 0.86f, 0.3f);
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        float l = mix.left[i], r = mix.right[i];
        // Runs over the frames in order, because the reverb carries its tail from one to the next.
        room.process(mix.send[i], l, r, 1.0f);
        const float t = static_cast<float>(i) / kRateF;
        // Stays at 1 until 41.5 s, then falls in a straight line: 0.5 at 42.25 s and close to zero
        // on the final frame.
        const float fade = std::min(1.0f, (seconds - t) / 1.5f);
        out[2 * i] = l * fade;
        out[2 * i + 1] = r * fade;
    }
    // Nothing before this holds the summed voices within -1..1, so the level is set once reverb
    // and fade are in.
    WavWriter::normalize(out, 0.8f);
    return out;
}

}  // namespace tx::assets
