/*
 * Turns interleaved float samples into a complete MP3 in memory, then hands it to writeWholeFile
 * in one piece, so a failed encode never touches the path.
 */
#include "tools/assets/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/assets/WholeFile.h"

namespace tx::assets {

// Returns false if setup, encoding or writing fails; the reason is dropped. Every exit after
// lame_init must close the handle.
bool Mp3Encoder::write(const std::string& path, const std::vector<float>& samples, int rate, int kbps) {
    lame_global_flags* gf = lame_init();
    if (!gf) return false;
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_num_channels(gf, 2);
    lame_set_mode(gf, JOINT_STEREO);
    lame_set_brate(gf, kbps);
    lame_set_VBR(gf, vbr_off);
    lame_set_quality(gf, 3);
    // No tags: nothing that could vary between runs, nothing to seek back for.
    lame_set_bWriteVbrTag(gf, 0);
    lame_set_write_id3tag_automatic(gf, 0);
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return false;
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamped first, since a louder sample would not fit in a short.
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    const int frames = static_cast<int>(pcm.size() / 2);
    // LAME's worst-case size: 44100 frames reserve 62325 bytes.
    std::vector<unsigned char> mp3(static_cast<size_t>(1.25 * frames + 7200));
    const int head = lame_encode_buffer_interleaved(gf, pcm.data(), frames, mp3.data(), static_cast<int>(mp3.size()));
    int tail = 0;
    // The flush appends the encoder's last frames behind `head`, so it must not run when `head` is
    // a negative error code.
    if (head >= 0) tail = lame_encode_flush(gf, mp3.data() + head, static_cast<int>(mp3.size()) - head);
    lame_close(gf);
    if (head < 0 || tail < 0) return false;
    std::string why;
    return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(mp3.data()),
                                                 static_cast<std::size_t>(head + tail)),
                          why);
}

}  // namespace tx::assets
