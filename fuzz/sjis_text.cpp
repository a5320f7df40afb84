// Shift_JIS bytes as the layer takes them (titles, text, file names): the
// UTF-8 made from them is always valid UTF-8, file names never keep a
// backslash, and the text is drawn through the real font and the software
// renderer, where the sanitizers watch every byte.

#include <SDL.h>

#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/host/Log.h"
#include "platform/host/SjisText.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"

namespace {

// Shortest forms of code points only: no surrogate, nothing past U+10FFFF.
bool validUtf8(const std::string& text) {
    static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        std::uint32_t value = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = value << 6 | (next & 0x3F);
        }
        if (length > 1 && value < kLeast[length]) return false;
        if ((value >= 0xD800 && value < 0xE000) || value > 0x10FFFF) return false;
        i += length;
    }
    return true;
}

struct Screen {
    platform::Log log;
    platform::SdlVideo video{log};
    platform::SdlText text{log, video, 16};
    Screen() {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fuzz::fail("no video");
        video.setMode(160, 120);
        video.setWindowed(true);
        if (!video.open()) fuzz::fail("no window");
        text.open();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Screen screen;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz::check(validUtf8(platform::sjisToUtf8(bytes)), "invalid UTF-8 from the text conversion");
    const std::string name = bytes.substr(0, bytes.find('\0'));
    const std::string host = platform::hostFilePath(name.c_str());
    fuzz::check(host.find('\\') == std::string::npos, "a backslash left in a file name");
    // Drawing: long strings are costly to rasterise and say nothing new.
    if (name.size() <= 96) {
        screen.text.draw(0, 0, name.c_str(), 0xFFFFFF);
    }
    return 0;
}
