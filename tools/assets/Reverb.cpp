/*
 * Runs one mono sample through a separate filter chain for each side and adds the results to the
 * caller's outputs. Each delay is a ring buffer that carries over between calls, so process has to
 * run once per sample, in order, silence included, for the tail to ring out.
 */
#include "tools/assets/Reverb.h"

#include <array>

namespace tx::assets {

Reverb::Reverb(int rate, float roomSize, float damping) : feedback_(roomSize), damping_(damping) {
    // Mutually prime lengths (in samples at 44.1 kHz) keep the echoes from lining up.
    const std::array<int, 6> combs{1116, 1188, 1277, 1356, 1422, 1491};
    const std::array<int, 3> allpasses{556, 441, 341};
    // Keeps delay times equal at other rates: at 22050 Hz, 1116 samples become 558. No length may
    // truncate to 0, as channel takes positions modulo it.
    const float k = static_cast<float>(rate) / 44100.0f;
    for (int len : combs) {
        combsL_.push_back({std::vector<float>(static_cast<std::size_t>(len * k), 0.0f)});
        combsR_.push_back({std::vector<float>(static_cast<std::size_t>((len + 23) * k), 0.0f)});
    }
    for (int len : allpasses) {
        allpassL_.push_back({std::vector<float>(static_cast<std::size_t>(len * k), 0.0f)});
        allpassR_.push_back({std::vector<float>(static_cast<std::size_t>((len + 23) * k), 0.0f)});
    }
}

float Reverb::channel(float in, std::vector<Comb>& combs, std::vector<Allpass>& allpasses) {
    float out = 0;
    for (Comb& c : combs) {
        const float y = c.buffer[c.pos];
        // A low-pass inside the loop: higher damping dulls each repeat further.
        c.store = y * (1.0f - damping_) + c.store * damping_;
        c.buffer[c.pos] = in + c.store * feedback_;
        c.pos = (c.pos + 1) % c.buffer.size();
        out += y;
    }
    for (Allpass& a : allpasses) {
        const float b = a.buffer[a.pos];
        a.buffer[a.pos] = out + b * 0.5f;
        a.pos = (a.pos + 1) % a.buffer.size();
        out = b - out;
    }
    return out;
}

void Reverb::process(float in, float& left, float& right, float wet) {
    const float scaledIn = in * 0.015f;
    left += channel(scaledIn, combsL_, allpassL_) * wet;
    right += channel(scaledIn, combsR_, allpassR_) * wet;
}

}  // namespace tx::assets
