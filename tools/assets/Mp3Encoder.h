#pragma once

#include <string>
#include <vector>

namespace tx::assets {

// Encodes stereo samples to a constant-bit-rate MP3 file with libmp3lame.
class Mp3Encoder {
public:
    // `samples`: interleaved left/right, -1..1.
    static bool write(const std::string& path, const std::vector<float>& samples, int rate, int kbps);
};

}  // namespace tx::assets
