#pragma once

#include <vector>

namespace tx::assets {

// The title music: a short piece for bell melody, harp arpeggios, pad, bass
// and light percussion, rendered as interleaved stereo samples in -1..1.
class Music {
public:
    static constexpr int kRate = 44100;
    static std::vector<float> render();
};

}  // namespace tx::assets
