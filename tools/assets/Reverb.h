#pragma once

#include <cstddef>
#include <vector>

namespace tx::assets {

// A small stereo room: parallel damped combs into series allpasses per
// channel, with slightly different lengths left and right for width.
class Reverb {
public:
    Reverb(int rate, float roomSize, float damping);
    // Adds the reverberated `in` (mono send) to `left` and `right`.
    void process(float in, float& left, float& right, float wet);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> buffer;
        std::size_t pos = 0;
    };
    float channel(float in, std::vector<Comb>& combs, std::vector<Allpass>& allpasses);

    float feedback_;
    float damping_;
    std::vector<Comb> combsL_, combsR_;
    std::vector<Allpass> allpassL_, allpassR_;
};

}  // namespace tx::assets
