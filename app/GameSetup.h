#pragma once
// What a program built on the engine hands its entry: its version, the
// argument it takes besides the options, how to build its first scene, how to
// title the window, where its data lies, how large its screen is and which of
// the engine's program-wide rules it keeps. Every game names its first scene; the rest
// may stay as it is.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "scenes/Scene.h"
#include "tx/Utils.h"

namespace tx {

struct GameSetup {
    // The game's own, which --version prints after the program's name ("1.2");
    // left empty, --version names the engine's instead ("stars on tx 0.2").
    std::string version;
    // None for the gallery; the script player's SCRIPT.
    Operand operand;
    // Builds the first scene, not yet initialised, from the command line.
    // Left empty, the game does not start: entry reports it as a failure.
    std::function<std::unique_ptr<Scene>(const Options&)> firstScene;
    std::string windowTitle = " ";
    // The folder beside the program holding img\, snd\, bgm\ and dat\.
    std::string dataDirectory = "data";
    // The screen in pixels; both at least 1.
    std::int32_t windowWidth = 800;
    std::int32_t windowHeight = 600;
    // Space held or the wheel turned speeds the game up: no waiting, and only
    // every 20th frame drawn. false: every frame is paced and drawn.
    bool fastForward = true;
    // One running copy of the program at a time; false: no lock, every copy runs.
    bool singleInstance = true;
    // The console lines on standard output (consoleLine, "make cache:...",
    // "createActors:..." and the rest); false: none. A failure's report
    // appears either way.
    bool diagnostics = true;
    // --record keeps the whole keyboard and the typed text each update beside
    // the mouse, and --replay plays them back: the live keys are then
    // ignored, but Escape. false: the mouse alone, the keys live as ever.
    bool replayKeys = false;
    // The game's folder in the user's data folder ($XDG_DATA_HOME/NAME/ or
    // ~/.local/share/NAME/ on Linux, %APPDATA%\NAME\ on Windows): where its
    // recordings go, below replay/, when replay/ beside the program is missing
    // or may not be written (an installed copy's), and where --replay looks
    // for a bare name the working directory does not have.
    std::string userFolder = "tx";
    // How every text the game hands the engine is to be read: sprite texts,
    // queueText, script texts, the window title, file names.
    TextEncoding textEncoding = TextEncoding::ShiftJis;
};

}  // namespace tx
