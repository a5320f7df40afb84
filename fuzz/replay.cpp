// A replay file's bytes through the loader and playback to its end, against
// the platform double: the header is read whatever the length, and playback
// ends after exactly the file's whole frames. A file whose header says its
// frames carry keys is played twice: by a game that replays keys, which sees
// the keys and the text the file holds frame by frame, and by one that does
// not, which plays the same mouse with its keys left live.

#include <array>
#include <string>
#include <vector>

#include "app/EngineState.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

constexpr std::size_t kHeader = 20;

std::uint32_t wordAt(const std::uint8_t* data, std::size_t at) {
    return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
           static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

// What each frame of the file should play, read here on its own terms.
struct Frame {
    std::array<bool, 256> down{};
    std::string typed;
};

std::vector<Frame> keyedFrames(const std::uint8_t* data, std::size_t size) {
    std::vector<Frame> frames;
    Frame now;
    for (std::size_t at = kHeader;;) {
        if (size - at < 5) break;
        const std::size_t changes = data[at + 4];
        if (size - at - 5 < changes + 1) break;
        const std::size_t length = data[at + 5 + changes];
        if (size - at - 6 - changes < length) break;
        for (std::size_t i = 0; i < changes; ++i) now.down[data[at + 5 + i]] = !now.down[data[at + 5 + i]];
        now.typed.assign(reinterpret_cast<const char*>(data + at + 6 + changes), length);
        frames.push_back(now);
        at += 6 + changes + length;
    }
    return frames;
}

void play(const std::string& path, bool replayKeys, const std::vector<Frame>* keyed, std::size_t frames) {
    // Every play from a fresh engine, whatever the last one left.
    tx::resetEngineState();
    tx::createGlobals();
    tx::input->replayKeys = replayKeys;
    fuzz::check(tx::input->loadReplay(path) == 0, "a readable replay did not load");
    fuzz::check(tx::input->frames.size() == frames, "the frames are not the file's whole frames");
    for (std::size_t frame = 0; frame < frames; ++frame) {
        tx::input->update();
        fuzz::check(tx::input->mouseX() >= 0 && tx::input->mouseX() < 1024, "a pointer beyond its ten bits");
        const Frame* expected = keyed ? &(*keyed)[frame] : nullptr;
        for (int code = 1; code < 256; ++code)
            fuzz::check(tx::input->key(static_cast<tx::Key>(code)).down == (expected && expected->down[code]),
                        "a key other than the file holds");
        fuzz::check(tx::input->typed() == (expected ? expected->typed : ""), "a text other than the file holds");
    }
    tx::input->update();
    fuzz::check(!tx::input->playing, "playback outlived its frames");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fake::FakePlatformScope fake;
    fake::ConsoleCapture console;
    fake->recordCalls = false;
    const std::string path = "C:\\play\\replay\\fuzz.rpy";
    fake->binaryFiles[path] = std::string(reinterpret_cast<const char*>(data), size);
    const bool keyed = size >= kHeader && wordAt(data, 16) == tx::Input::KEYED_LAYOUT;
    if (!keyed) {
        play(path, true, nullptr, size > kHeader ? (size - kHeader) / 4 : 0);
        return 0;
    }
    const std::vector<Frame> frames = keyedFrames(data, size);
    play(path, true, &frames, frames.size());
    play(path, false, nullptr, frames.size());
    return 0;
}
