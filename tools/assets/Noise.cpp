/*
 * Turns seeds into repeatable random numbers and smooth 2D noise. valueNoise hashes the four
 * lattice corners around a point and blends them; fbm and ridged sum it at doubling frequency and
 * halving weight, then divide by the total weight. The noise functions keep no state, while each
 * draw from Rng advances it, so the order of draws matters.
 */
#include "tools/assets/Noise.h"

#include <cmath>

namespace tx::assets {

uint32_t Rng::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// Keeps the top 24 bits, which a float holds exactly: the largest result is 16777215 / 16777216,
// so 1 is never reached.
float Rng::unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }

namespace {

float lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

// C++ remainders take the dividend's sign, so negatives are shifted up: with period 4, -1 becomes
// 3.
int wrap(int v, int period) {
    if (period <= 0) return v;
    const int m = v % period;
    return m < 0 ? m + period : m;
}

}  // namespace

float valueNoise(float x, float y, uint32_t seed, int periodX) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Eases the blend to zero slope at cell edges, hiding the grid: 0.25 becomes 0.15625.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    const float a = lattice(x0, iy, seed), b = lattice(x1, iy, seed);
    const float c = lattice(x0, iy + 1, seed), d = lattice(x1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fbm(float x, float y, int octaves, uint32_t seed, int periodX) {
    float sum = 0, amp = 1, norm = 0, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        // The period grows with the frequency, so each octave repeats over the same span of x.
        sum += amp * valueNoise(x * freq, y * freq, seed + static_cast<uint32_t>(o) * 101u,
                                periodX > 0 ? periodX * static_cast<int>(freq) : 0);
        norm += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    return sum / norm;
}

float ridged(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amp = 1, norm = 0, freq = 1;
    for (int o = 0; o < octaves; ++o) {
        const float n = valueNoise(x * freq, y * freq, seed + static_cast<uint32_t>(o) * 131u);
        const float r = 1.0f - std::abs(2.0f * n - 1.0f);
        sum += amp * r * r;
        norm += amp;
        amp *= 0.5f;
        freq *= 2.0f;
    }
    return sum / norm;
}

}  // namespace tx::assets
