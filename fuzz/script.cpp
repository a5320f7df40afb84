// A script file's bytes through the check, then through load and update to
// its end, against the platform double, with the sprites it makes updated
// and drawn each frame. The check raises nothing; in play the only failures
// allowed are the engine's own errors, and waits are cut short so that
// every file reaches its end.

#include <string>

#include "app/EngineState.h"
#include "fuzz/FuzzSupport.h"
#include "objects/Obj.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/ScriptCheck.h"
#include "tx/Scripter.h"
#include "tx/Utils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every input from a fresh engine, whatever the last one left.
    tx::resetEngineState();
    fake::FakePlatformScope fake;
    fake::ConsoleCapture console;
    fake::ErrorCapture told;
    fake->recordCalls = false;
    tx::baseDir = "C:\\play\\";
    fake->textFiles["C:\\play\\data\\dat\\fuzz.txt"] = std::string(reinterpret_cast<const char*>(data), size);
    fake->addImage("C:\\play\\data\\img\\face.png", 64, 32);
    fake->soundFiles.insert("C:\\play\\data\\snd\\PageA@22.wav");
    fake->soundFiles.insert("C:\\play\\data\\bgm\\ttttB.mp3");
    tx::dxInit();
    tx::createGlobals();
    tx::objPool.initPool(100);
    tx::checkScripts({"fuzz"});
    {
        tx::Scripter scripter;
        // Some files start a few lines in, through the lines run at once, and are traced.
        scripter.fromLine = static_cast<std::int32_t>(size % 4);
        scripter.trace = size % 3 == 0;
        try {
            scripter.load("fuzz");
            // One update per line at most, and a frame for the last one.
            for (std::size_t updates = 0; updates <= size + 1; ++updates) {
                tx::input->update();
                if (scripter.update() == 0) break;
                scripter.sleepCount = 0;
                tx::objPool.updateAll();
                tx::objPool.drawAll();
                tx::flushQueue();
            }
            fuzz::check(scripter.update() == 0, "the script did not reach its end");
        } catch (const tx::Error&) {
        }
        scripter.close();
    }
    return 0;
}
