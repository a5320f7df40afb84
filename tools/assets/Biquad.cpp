/*
 * Filters a signal one sample at a time: tune turns a frequency and q into five coefficients, and
 * process applies them to the last two inputs and outputs, so samples must arrive in order.
 */
#include "tools/assets/Biquad.h"

#include <algorithm>
#include <cmath>

namespace tx::assets {

Biquad::Biquad(Kind kind, float rate, float frequency, float q) : kind_(kind), rate_(rate) { tune(frequency, q); }

void Biquad::tune(float frequency, float q) {
    // At a rate of 44100 the ceiling is 19845, which keeps w below pi.
    const float f = std::clamp(frequency, 10.0f, rate_ * 0.45f);
    const float w = 2.0f * 3.14159265f * f / rate_;
    const float cw = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1.0f - cw) * 0.5f, b1_ = 1.0f - cw, b2_ = (1.0f - cw) * 0.5f;
            break;
        case Kind::HighPass:
            b0_ = (1.0f + cw) * 0.5f, b1_ = -(1.0f + cw), b2_ = (1.0f + cw) * 0.5f;
            break;
        case Kind::BandPass:
            b0_ = alpha, b1_ = 0.0f, b2_ = -alpha;
            break;
    }
    // Dividing by a0 here spares process a division per sample.
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

float Biquad::process(float in) {
    const float out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = in, y2_ = y1_, y1_ = out;
    return out;
}

}  // namespace tx::assets
