#pragma once

namespace tx::assets {

// Second-order filter (the usual audio-cookbook designs), one channel.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, float rate, float frequency, float q);
    // Recomputes the coefficients and keeps the state, for sweeps.
    void tune(float frequency, float q);
    float process(float in);

private:
    Kind kind_;
    float rate_;
    float b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace tx::assets
