// A replay file's bytes through the loader and playback to its end, against
// the platform double: the header is read whatever the length, every whole
// word becomes a frame, and playback ends after exactly that many updates.

#include <string>

#include "app/EngineState.h"
#include "fuzz/FuzzSupport.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/Input.h"
#include "tx/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every input from a fresh engine, whatever the last one left.
    tx::resetEngineState();
    fake::FakePlatformScope fake;
    fake::ConsoleCapture console;
    fake->recordCalls = false;
    const std::string path = "C:\\play\\replay\\fuzz.rpy";
    fake->binaryFiles[path] = std::string(reinterpret_cast<const char*>(data), size);
    tx::createGlobals();
    fuzz::check(tx::input->loadReplay(path) == 0, "a readable replay did not load");
    const std::size_t words = size > 20 ? (size - 20) / 4 : 0;
    fuzz::check(tx::input->frames.size() == words, "the frames are not the file's whole words");
    for (std::size_t frame = 0; frame < words; ++frame) {
        tx::input->update();
        fuzz::check(tx::input->mouseX() >= 0 && tx::input->mouseX() < 1024, "a pointer beyond its ten bits");
    }
    tx::input->update();
    fuzz::check(!tx::input->playing, "playback outlived its frames");
    return 0;
}
