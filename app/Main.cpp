#include "app/Main.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "app/ReplaySession.h"
#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "platform/DxLib.h"
#include "tx/Cache.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/Utils.h"

#ifndef TX_ARCHIVE_KEY
#error "TX_ARCHIVE_KEY is a build setting"
#endif

namespace tx {

namespace {

constexpr int SPRITES_AT_START = 100;
constexpr int BUTTONS_AT_START = 5;

bool hasDirectory(std::string_view path) { return lastPathSeparator(path) != path.npos; }

std::string findBaseDir(std::string_view programPath) {
    // The real executable's folder, however it was started: through a link
    // or the search path the data still lies beside the program itself.
    const std::string exe = platform::current().ExecutablePath();
    if (hasDirectory(exe)) return directoryOf(exe) + "\\";
    // Where the platform cannot say: the program path's folder, or the
    // working directory for a bare name.
    return (hasDirectory(programPath) ? directoryOf(programPath) : std::string(".")) + "\\";
}

// A line for the user on standard error, as the system shows text.
void say(const std::string& text) {
    const std::string line = text + "\n";
    std::fputs(platform::current().SystemText(line.c_str()).c_str(), stderr);
}

void switchLibraryLog() {
    const int file = FileRead_open("Log.txt");
    if (file != 0) FileRead_close(file);
    SetOutApplicationLogValidFlag(file != 0 ? 1 : 0);
}

// The box shows where in the user's own files the failure lies, under the
// message; standard output keeps the message alone.
void report(const std::string& message, const char* caption, const std::string& where = {}) {
    consoleFailure(message);
    consoleFailure(message);
    const std::string shown = where.empty() ? message : message + "\n" + where;
    MessageBoxA(mainWindow, shown.c_str(), caption, 0);
}

// Tells the program's own errors from everything else; call inside a handler.
void reportCurrentFailure() {
    try {
        throw;
    } catch (const Error& e) {
        report(e.what(), "error", e.where());
    } catch (const std::exception& e) {
        report(e.what(), "exception");
    } catch (...) {
        report("unknown exception", "exception");
    }
}

}  // namespace

std::string directoryOf(std::string_view path) {
    const std::size_t cut = lastPathSeparator(path);
    if (cut == path.npos) return {};
    return std::string(path.substr(0, path[cut] == ':' ? cut + 1 : cut));
}

void initPlatform() { initPlatform(GameSetup{}); }

void initPlatform(const GameSetup& setup) {
    if (setup.windowWidth < 1 || setup.windowHeight < 1)
        throw Error("invalid window size:" + std::to_string(setup.windowWidth) + "x" +
                    std::to_string(setup.windowHeight));
    // Set on every start, so that nothing of an earlier game's setup stays.
    dataDirectory = setup.dataDirectory;
    screenWidth = setup.windowWidth;
    screenHeight = setup.windowHeight;
    setDiagnostics(setup.diagnostics);
    createGlobals();
    input->replayKeys = setup.replayKeys;
    // An installed copy's replay/ may not be written: the user's own folder then.
    input->userFolder = setup.userFolder;
    ChangeWindowMode(1);
    SetMainWindowText(toCString(setup.windowTitle).c_str());
    SetGraphMode(screenWidth, screenHeight, 32, 60);
    switchLibraryLog();
    SetDoubleStartValidFlag(setup.singleInstance ? 0 : 1);
    if (dxInit() == -1) throw Error("initialization error.");
    SetDXArchiveKeyString(toCString(TX_ARCHIVE_KEY).c_str());
    mainWindow = GetActiveWindow();
    SetDrawScreen(-2);
    SetWaitVSyncFlag(0);
    SetAlwaysRunFlag(1);
    SetWindowUserCloseEnableFlag(0);
    objPool.initPool(SPRITES_AT_START);
    buttonPool.initPool(BUTTONS_AT_START);
}

bool shutdown() {
    // A sprite left in use is reported while the window still stands, and
    // the rest of the shutdown goes on.
    bool clean = true;
    try {
        objPool.releaseAll();
    } catch (...) {
        reportCurrentFailure();
        clean = false;
    }
    if (cache) cache->clear();
    dxEnd();
    return clean;
}

int entry(int argc, char** argv, const GameSetup& setup) {
    // The program's own encoding first: the command line comes in it, and
    // every text after it. Set on every start, as the globals below.
    textEncoding = setup.textEncoding;
    if (textEncoding == TextEncoding::Utf8) SetTextEncoding(65001);
    // Once, here: from now on every name the program was given is in its own
    // encoding, so that the file named is the file opened.
    const std::vector<std::string> arguments = platform::current().CommandLine(argc, argv);
    std::vector<char*> converted;
    for (const std::string& argument : arguments) converted.push_back(const_cast<char*>(argument.c_str()));
    converted.push_back(nullptr);
    argc = static_cast<int>(arguments.size());
    argv = argv ? converted.data() : nullptr;
    // Before anything starts: help, version and a bad command line open no window.
    Options options = parseOptions(argc, argv, setup.operand);
    if (options.action == Options::Action::run)
        options.replayPath = ReplaySession::findReplay(options.replayPath, setup.userFolder);
    const std::string program = programName(argc > 0 && argv ? argv[0] : nullptr);
    const int answered = answerOptions(options, program, setup);
    if (answered >= 0) return answered;
    bool failed = false;
    try {
        if (argc < 1 || argv == nullptr || argv[0] == nullptr) raiseIndexError("main", __LINE__);
        baseDir = findBaseDir(argv[0]);
        if (options.action == Options::Action::check) {
            // Only the files are read: no window, no sound, no lock.
            dataDirectory = setup.dataDirectory;
            return setup.operand.check(options.checked);
        }
        // A game's own mistake, told before any window opens.
        if (!setup.firstScene) throw Error("no first scene: the game's GameSetup names none");
        initPlatform(setup);
        Game game(setup, options);
        ReplaySession replay(options);
        replay.seedGame();
        game.init();
        replay.start();
        game.run();
        // The user asked for the file: not getting it is a failure.
        const std::vector<std::string> unsaved = replay.finish();
        if (!input->savedElsewhere.empty())
            say(program + ": replay/ beside the program cannot be written, so the recording goes to " +
                input->savedElsewhere);
        for (const std::string& problem : unsaved) {
            say(program + ": the recording was not saved: " + problem);
            failed = true;
        }
    } catch (...) {
        reportCurrentFailure();
        failed = true;
    }
    // A reported failure must not look like a normal quit to whoever started us.
    if (!shutdown()) failed = true;
    return failed ? 1 : 0;
}

}  // namespace tx
