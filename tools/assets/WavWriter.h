#pragma once

#include <string>
#include <vector>

namespace tx::assets {

// Writes 16-bit PCM WAV files.
class WavWriter {
public:
    // `samples` are interleaved, -1..1; values beyond are clipped.
    static bool write(const std::string& path, const std::vector<float>& samples, int rate, int channels);
    // Scales `samples` so the loudest one has magnitude `peak`.
    static void normalize(std::vector<float>& samples, float peak);
};

}  // namespace tx::assets
