#pragma once

#include <cstdint>

namespace tx::assets {

// Small seeded generator (splitmix64): the same seed gives the same
// sequence on every machine, unlike the standard distributions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint32_t next();
    float unit();  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state_;
};

// Smooth value noise in 0..1. A positive `periodX` makes it repeat every
// `periodX` lattice cells along x, for patterns that must tile.
float valueNoise(float x, float y, uint32_t seed, int periodX = 0);
// Sum of octaves of value noise, normalised to 0..1.
float fbm(float x, float y, int octaves, uint32_t seed, int periodX = 0);
// 1 - |2n - 1| per octave: sharp crests, as mountain ridges have.
float ridged(float x, float y, int octaves, uint32_t seed);

}  // namespace tx::assets
