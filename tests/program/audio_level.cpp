// Peak loudness of raw signed 16-bit sound between two times: the RMS of the
// loudest 50 ms window, 0..32767; with "quietest" after the times, that of
// the quietest whole window instead (-1 when the file holds none there), to
// tell sound that goes on from sounds that come and go. Used to check what a
// run made audible.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const bool quietest = argc == 7 && std::string(argv[6]) == "quietest";
    if (argc != 6 && !quietest) {
        std::fprintf(stderr, "usage: %s FILE RATE CHANNELS FROM_S TO_S [quietest]\n", argv[0]);
        return 2;
    }
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    const long rate = std::atol(argv[2]);
    const long channels = std::atol(argv[3]);
    const double from = std::atof(argv[4]);
    const double to = std::atof(argv[5]);
    const long frameBytes = 2 * channels;
    const long begin = static_cast<long>(from * rate);
    const long end = static_cast<long>(to * rate);
    const long window = rate / 20;
    std::fseek(f, begin * frameBytes, SEEK_SET);
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(window * channels));
    double peak = 0, least = -1;
    for (long at = begin; at < end; at += window) {
        const long want = std::min(window, end - at);
        const std::size_t got = std::fread(buffer.data(), static_cast<std::size_t>(frameBytes),
                                           static_cast<std::size_t>(want), f);
        if (got == 0) break;
        double sum = 0;
        for (std::size_t i = 0; i < got * static_cast<std::size_t>(channels); ++i) sum += double(buffer[i]) * buffer[i];
        const double level = std::sqrt(sum / double(got * static_cast<std::size_t>(channels)));
        peak = std::max(peak, level);
        if (static_cast<long>(got) == window) least = least < 0 ? level : std::min(least, level);
    }
    std::fclose(f);
    std::printf("%.1f\n", quietest ? least : peak);
    return 0;
}
