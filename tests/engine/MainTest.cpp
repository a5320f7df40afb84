/*
 * Runs tx::entry() from start-up to shutdown against a fake platform and checks the exit status,
 * the recorded platform calls and the console lines. A test first prepares files, the start-up
 * result and an onFrame hook in the fixture, then calls a run helper, which returns when the
 * program has ended. The fake's message pump counts frames and calls onFrame, which is how a test
 * presses keys or throws in the middle of a run. Later fixtures replace the gallery's setup with a
 * small game or a script player, and some run the program twice to see what carries over in the tx
 * globals.
 */
#include "app/Main.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "programs/scriptplay/SceneScript.h"
#include "programs/gallery/Gallery.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/ScriptCheck.h"
#include "tx/Utils.h"

namespace {

// The program joins its paths with a backslash whatever separator the program path used, so the
// expected names carry that mix.
const std::string kBase = "/opt/tx\\";

// The whole program against the double: start-up, the title scene, shutdown.
class Entry : public ::testing::Test {
protected:
    // The gallery ends with an error when a sound is missing, so these two names are the minimum
    // for a run that should succeed.
    void SetUp() override {
        fake->soundFiles = {kBase + "data\\snd\\PageA@22.wav", kBase + "data\\snd\\doorlock2.wav"};
        // Frames are counted by the message pump, once per tick.
        fake->onProcessMessage = [this] {
            // Counted before the hook is called, so the first frame is number 1.
            ++frames;
            // Calling an empty std::function throws, which the program would report as a failure
            // of its own. The check keeps the hook optional.
            if (onFrame) onFrame(frames);
        };
    }

    // The array ends in a null pointer like a real argv, and the count passed leaves that out.
    int run(const char* programPath = "/opt/tx/gallery") {
        char* argv[] = {const_cast<char*>(programPath), nullptr};
        return tx::entry(1, argv, tx::gallerySetup());
    }
    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
    int frames = 0;
    // Runs inside the message pump, so whatever it throws travels through the program's main loop
    // and ends in the entry's error handling.
    std::function<void(int)> onFrame;
};

// The order is the point: settings made before DxLib_Init() must stay before it, while the archive
// key, the window handle and the draw screen follow it.
TEST_F(Entry, ConfiguresThePlatformInOrderAroundItsStart) {
    // Stopped in the first frame: only the set-up matters here.
    onFrame = [](int) { throw tx::Error("stop"); };
    run();
    const std::vector<std::string> expected = {
        // The base directory first: where the program really lies.
        "ExecutablePath()",
        "ChangeWindowMode(1)",
        "SetMainWindowText( )",
        "SetGraphMode(800,600,32,60)",
        "FileRead_open(Log.txt,0)",
        "SetOutApplicationLogValidFlag(0)",
        "SetDoubleStartValidFlag(0)",
        "DxLib_Init()",
        std::string("SetDXArchiveKeyString(") + TX_ARCHIVE_KEY + ")",
        "GetActiveWindow()",
        "SetDrawScreen(-2)",
        "SetWaitVSyncFlag(0)",
        "SetAlwaysRunFlag(1)",
        "SetWindowUserCloseEnableFlag(0)",
    };
    // Only the leading calls are compared. What the scene and the shutdown add after them is not
    // part of this test.
    std::vector<std::string> setUp(fake->calls.begin(), fake->calls.begin() + static_cast<long>(expected.size()));
    EXPECT_EQ(setUp, expected);
    // The pools are filled before the scene takes its first sprite.
    ASSERT_GE(out.lines.size(), 4u);
    // The four pool lines come first, which shows that the pools exist before the scene prints or
    // loads anything.
    EXPECT_EQ(std::vector<std::string>(out.lines.begin(), out.lines.begin() + 4),
              (std::vector<std::string>{"createActors:100", "createActors:100", "createActors:5", "createActors:5"}));
    EXPECT_EQ(tx::mainWindow, fake->activeWindow);
}

TEST_F(Entry, LogFileInTheWorkingDirectorySwitchesThePlatformLogOn) {
    // A failed start ends the run right after the set-up, which is enough here because the log
    // flag is set before DxLib_Init().
    fake->initResult = -1;
    // An empty file will do: its presence decides, not its content.
    fake->textFiles["Log.txt"] = "";
    run();
    EXPECT_EQ(fake->callsStartingWith("SetOutApplicationLogValidFlag("), std::vector<std::string>{"SetOutApplicationLogValidFlag(1)"});
    EXPECT_EQ(fake->count("FileRead_close("), 1);
}

// The counterpart of the test above: the name is looked up as plain "Log.txt", without the base
// directory in front.
TEST_F(Entry, LogFileBesideTheProgramAloneDoesNotSwitchTheLogOn) {
    fake->initResult = -1;
    fake->textFiles[kBase + "Log.txt"] = "";
    run();
    EXPECT_EQ(fake->callsStartingWith("SetOutApplicationLogValidFlag("), std::vector<std::string>{"SetOutApplicationLogValidFlag(0)"});
}

// The message is printed twice and the box has no owner, since no window exists yet. DxLib_End()
// is still called once, while the archive key, set only after a successful start, is not.
TEST_F(Entry, PlatformThatCannotStartIsReportedAndStillEnded) {
    fake->initResult = -1;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"initialization error.", "initialization error.",
                                                   "graph load:0 delete:0"}));
    EXPECT_EQ(fake->callsStartingWith("MessageBoxA("), std::vector<std::string>{"MessageBoxA(null,initialization error.,error,0)"});
    EXPECT_EQ(fake->count("DxLib_End("), 1);
    EXPECT_EQ(fake->count("SetDXArchiveKeyString("), 0);
}

// The key goes down in the pump of frame 5, so frame 6 is the first to sample it, and 80 more
// frames follow: 86 in all. Clearing it in frame 6 shows that a short tap is enough.
TEST_F(Entry, EscapeEndsTheProgramEightyUpdatesLaterThroughTheWholeShutdown) {
    // Keys change during a frame's message pump and are sampled by the next frame's input update.
    onFrame = [&](int n) {
        if (n == 5) fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
        if (n == 6) fake->keysDown.clear();
    };
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(frames, 6 + 80);
    EXPECT_EQ(fake->played.size(), 1u);
    EXPECT_EQ(fake->callsStartingWith("LoadSoundMem(").back(), "LoadSoundMem(" + kBase + "data\\snd\\doorlock2.wav,3,-1)");
    EXPECT_EQ(fake->count("MessageBoxA("), 0);
    // The closing line must report as many deletions as loads.
    EXPECT_EQ(fake->count("DxLib_End("), 1);
    // Every image the run loaded was given back.
    EXPECT_EQ(out.lines.back(), "graph load:" + std::to_string(tx::graphLoadCount()) +
                                    " delete:" + std::to_string(tx::graphLoadCount()));
    // Without this the balance above would also hold for a run that loaded nothing.
    EXPECT_GT(tx::graphLoadCount(), 0);
    EXPECT_EQ(fake->liveGraphs(), 0);
}

// The failure comes after the start, so the box is owned by the window 0x1234 instead of null.
// Loading prints its own line four times before the error is raised.
TEST_F(Entry, MissingSoundIsTheProgramsOwnErrorOwnedByTheWindow) {
    fake->soundFiles.clear();
    EXPECT_EQ(run(), 1);
    const std::string path = kBase + "data\\snd\\PageA@22.wav";
    std::vector<std::string> retries;
    for (const auto& l : out.lines)
        if (l.rfind("loding sound file error!:", 0) == 0) retries.push_back(l);
    EXPECT_EQ(retries, std::vector<std::string>(4, "loding sound file error!:" + path));
    EXPECT_EQ(fake->callsStartingWith("MessageBoxA("),
              std::vector<std::string>{"MessageBoxA(0x1234,file not found:" + path + ",error,0)"});
    const auto last = out.lines.end();
    // The last line is the graph count, so the two lines before it are the printed message.
    EXPECT_EQ(std::vector<std::string>(last - 3, last - 1), std::vector<std::string>(2, "file not found:" + path));
    EXPECT_EQ(fake->count("DxLib_End("), 1);
}

struct FailureCase {
    const char* name;
    const char* message;
    const char* caption;
    // A plain function pointer, so the table's lambdas must not capture anything.
    void (*raise)();
};

class EntryFailure : public Entry, public ::testing::WithParamInterface<FailureCase> {};

// The caption tells the families apart: the program's own errors, index errors among them, show
// "error", and anything else shows "exception". All of them give status 1 and the same shutdown.
TEST_P(EntryFailure, IsToldApartByItsFamily) {
    const FailureCase& c = GetParam();
    onFrame = [&](int n) {
        // Thrown in the third frame, when the scene is already running and the window can own the
        // box.
        if (n == 3) c.raise();
    };
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(fake->callsStartingWith("MessageBoxA("),
              std::vector<std::string>{std::string("MessageBoxA(0x1234,") + c.message + "," + c.caption + ",0)"});
    ASSERT_GE(out.lines.size(), 3u);
    const auto last = out.lines.end();
    EXPECT_EQ(std::vector<std::string>(last - 3, last - 1), std::vector<std::string>(2, c.message));
    EXPECT_EQ(out.lines.back().rfind("graph load:", 0), 0u);
    EXPECT_EQ(fake->count("DxLib_End("), 1);
}

// The last row throws an int, which has no message to show, so the entry has to supply "unknown
// exception".
INSTANTIATE_TEST_SUITE_P(
    Families, EntryFailure,
    ::testing::Values(FailureCase{"OwnError", "impossible case", "error", [] { throw tx::Error("impossible case"); }},
                      FailureCase{"IndexError", "index out of range: tx.DxLib(42)", "error",
                                  [] { tx::raiseIndexError("tx.DxLib", 42); }},
                      FailureCase{"RuntimeFailure", "out of memory", "exception",
                                  [] { throw std::runtime_error("out of memory"); }},
                      FailureCase{"NoException", "unknown exception", "exception", [] { throw 7; }}),
    casename::byName);

// With an argument count of 0 there is no path to take the base directory from. The failure comes
// before the platform starts but goes through the same report: message twice, box without owner,
// graph count.
TEST_F(Entry, NoProgramPathIsAnIndexErrorOfTheEntry) {
    char* argv[] = {nullptr};
    EXPECT_EQ(tx::entry(0, argv, tx::gallerySetup()), 1);
    ASSERT_EQ(out.lines.size(), 3u);
    EXPECT_EQ(out.lines[0].rfind("index out of range: main(", 0), 0u);
    EXPECT_EQ(out.lines[1], out.lines[0]);
    EXPECT_EQ(out.lines[2], "graph load:0 delete:0");
    EXPECT_EQ(fake->count("DxLib_Init("), 0);
    EXPECT_EQ(fake->callsStartingWith("MessageBoxA("), std::vector<std::string>{"MessageBoxA(null," + out.lines[0] + ",error,0)"});
}

// The path is valid here, so the refusal comes from the setup alone.
TEST_F(Entry, ASetupWithoutAFirstSceneIsRefusedBeforeAnyWindowOpens) {
    char* argv[] = {const_cast<char*>("/opt/tx/game"), nullptr};
    const std::string message = "no first scene: the game's GameSetup names none";
    EXPECT_EQ(tx::entry(1, argv, tx::GameSetup{}), 1);
    EXPECT_EQ(out.lines, (std::vector<std::string>{message, message, "graph load:0 delete:0"}));
    EXPECT_EQ(fake->count("DxLib_Init("), 0);
    EXPECT_EQ(fake->callsStartingWith("MessageBoxA("), std::vector<std::string>{"MessageBoxA(null," + message + ",error,0)"});
}

struct BaseDirCase {
    const char* name;
    const char* programPath;
    // Empty means the platform does not know, and then the program path decides.
    const char* executable;  // what the platform reports
    const char* baseDir;
};

class BaseDir : public Entry, public ::testing::WithParamInterface<BaseDirCase> {};

// The base directory is worked out before DxLib_Init(), so a failed start is enough to see it and
// keeps the run short.
TEST_P(BaseDir, ComesFromTheExecutableOrTheProgramPath) {
    fake->initResult = -1;
    fake->exePath = GetParam().executable;
    run(GetParam().programPath);
    EXPECT_EQ(tx::baseDir, GetParam().baseDir);
}

// The part before the last separator is kept as written and one backslash is added, so
// "C:/games/prog.exe" gives "C:/games\". A bare name with no known executable gives ".\". In the
// Shift_JIS rows the byte 0x5c is the second half of a character, so it must neither be cut at nor
// taken for the closing separator.
INSTANTIATE_TEST_SUITE_P(Paths, BaseDir,
                         ::testing::Values(BaseDirCase{"Backslashes", "C:\\games\\x\\prog.exe", "", "C:\\games\\x\\"},
                                           BaseDirCase{"DriveOnly", "C:prog.exe", "", "C:\\"},
                                           BaseDirCase{"ForwardSlashes", "C:/games/prog.exe", "", "C:/games\\"},
                                           // Started through a link in another folder.
                                           BaseDirCase{"ExecutableBeatsPath", "/home/me/bin/gallery",
                                                       "/opt/tx/bin/gallery", "/opt/tx/bin\\"},
                                           BaseDirCase{"Root", "/gallery", "", "\\"},
                                           // Started through the search path.
                                           BaseDirCase{"SearchPath", "gallery", "/usr/games/tx/gallery",
                                                       "/usr/games/tx\\"},
                                           BaseDirCase{"SearchPathUnknown", "gallery", "", ".\\"},
                                           // ソ ends in a backslash's byte.
                                           BaseDirCase{"ShiftJisFolder", "C:\\\x83\x5c\\prog.exe", "",
                                                       "C:\\\x83\x5c\\"},
                                           BaseDirCase{"ShiftJisNameAlone", "\x83\x5c.exe", "/opt/x/\x83\x5c.exe",
                                                       "/opt/x\\"}),
                         casename::byName);

// The arguments are the platform's, converted once from the system's
// encoding; what goes back to standard error is converted again.
TEST_F(Entry, TheCommandLineIsThePlatformsConvertedOnce) {
    // run() passes only the program path, so the unknown option can come from nowhere but the
    // platform's own list. Its last byte is a backslash's and has to come through unchanged.
    fake->commandLine = {"/opt/tx/gallery", "--bogus\x83\x5c"};
    // The fake marks what it converts to the system's encoding, so the mark at the start of the
    // line shows that the message was converted before it was written.
    fake->systemTextMark = "[system] ";
    ::testing::internal::CaptureStderr();
    const int status = run();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // A bad command line has its own status, 2, apart from the 1 of a failed run, and nothing is
    // started.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.rfind("[system] gallery: unknown option: --bogus\x83\x5c\n", 0), 0u) << err;
    EXPECT_EQ(fake->count("DxLib_Init("), 0);
}

// ---- A game's own setup ----

// The first scene of a small game: takes its picture, then ends at once.
class BallScene : public tx::Scene {
public:
    // Asking for one picture makes the data directory visible in the recorded LoadGraph() call.
    void init() override { tx::cache->getImage("ball"); }
    // Returning 0 ends the program with success, so no Escape key or hook is needed.
    std::int32_t update() override { return 0; }
    void cleanup() override {}
};

// Returned by value, so a test can change single fields of its copy. Fields not set here keep the
// defaults of GameSetup.
tx::GameSetup ballGame() {
    tx::GameSetup setup;
    setup.firstScene = [](const tx::Options&) { return std::make_unique<BallScene>(); };
    setup.windowTitle = "Ball";
    setup.dataDirectory = "ball_data";
    setup.windowWidth = 640;
    setup.windowHeight = 360;
    return setup;
}

class EntrySetup : public Entry {
protected:
    // The program lies in /opt/tx like the gallery, so kBase is valid for these runs too.
    int runWith(const tx::GameSetup& setup) {
        char* argv[] = {const_cast<char*>("/opt/tx/ball"), nullptr};
        return tx::entry(1, argv, setup);
    }
};

// Two runs in one process: the globals keep the first game's values after it ends, and the second
// run must set its own instead of inheriting them.
TEST_F(EntrySetup, AGamesScreenAndDataDoNotOutliveItsRun) {
    fake->addImage(kBase + "ball_data\\img\\ball.png", 48, 48);
    EXPECT_EQ(runWith(ballGame()), 0);
    EXPECT_EQ(fake->callsStartingWith("SetGraphMode("), std::vector<std::string>{"SetGraphMode(640,360,32,60)"});
    EXPECT_EQ(fake->callsStartingWith("LoadGraph("),
              std::vector<std::string>{"LoadGraph(" + kBase + "ball_data\\img\\ball.png,0)"});
    EXPECT_EQ(tx::screenWidth, 640);

    // Run again in the same process: what the first run left stands.
    fake->clearRecords();
    // Stopping in the first frame is enough, because the scene has asked for its first picture by
    // then.
    onFrame = [](int) { throw tx::Error("stop"); };
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(fake->callsStartingWith("SetGraphMode("), std::vector<std::string>{"SetGraphMode(800,600,32,60)"});
    EXPECT_EQ(fake->callsStartingWith("LoadGraph(").front(), "LoadGraph(" + kBase + "data\\img\\title_back.png,0)");
    EXPECT_EQ(tx::dataDirectory, "data");
    EXPECT_EQ(tx::screenHeight, 600);
}

// The check ends before a scene is needed, so this setup has no first scene and is still accepted.
// The status is 1 because one script is bad, although the other is fine.
TEST_F(EntrySetup, CheckReadsTheScriptsBesideTheProgramAndStartsNothing) {
    fake->textFiles[kBase + "data\\dat\\good.txt"] = "sleep,1\n";
    fake->textFiles[kBase + "data\\dat\\bad.txt"] = "# one\njump,1\n";
    tx::GameSetup setup;
    setup.operand = {"SCRIPT", "play it", tx::checkScripts};
    // The option stands between the two names, and both are still read, in the order given.
    const char* argv[] = {"/opt/tx/scriptplay", "good", "--check", "bad", nullptr};
    fake::ErrorCapture errors;
    EXPECT_EQ(tx::entry(4, const_cast<char**>(argv), setup), 1);
    EXPECT_EQ(errors.lines, std::vector<std::string>{"bad.txt:2: error: unknown command \"jump\""});
    EXPECT_EQ(fake->callsStartingWith("FileRead_open("),
              (std::vector<std::string>{"FileRead_open(" + kBase + "data\\dat\\good.txt,0)",
                                        "FileRead_open(" + kBase + "data\\dat\\bad.txt,0)"}));
    for (const char* call : {"ChangeWindowMode(", "SetDoubleStartValidFlag(", "DxLib_Init(", "MessageBoxA("})
        EXPECT_EQ(fake->count(call), 0) << call;
    EXPECT_TRUE(out.lines.empty());
}

// The flag passed to the platform is the opposite of singleInstance: 1 here, 0 in the gallery's
// set-up.
TEST_F(EntrySetup, WithoutSingleInstanceEveryCopyMayStart) {
    tx::GameSetup setup = ballGame();
    setup.singleInstance = false;
    runWith(setup);
    EXPECT_EQ(fake->callsStartingWith("SetDoubleStartValidFlag("),
              std::vector<std::string>{"SetDoubleStartValidFlag(1)"});
}

// A scene whose first update fails.
class BrokenScene : public tx::Scene {
public:
    void init() override { tx::cache->getImage("ball"); }
    // Fails after init(), so the picture is already loaded when the error arrives.
    std::int32_t update() override { throw tx::Error("broken"); }
    void cleanup() override {}
};

// Quiet drops the pool lines and the closing graph count, but the message of a failure is still
// printed twice as usual.
TEST_F(EntrySetup, WithoutDiagnosticsOnlyAFailuresReportIsWritten) {
    tx::GameSetup setup = ballGame();
    setup.diagnostics = false;
    EXPECT_EQ(runWith(setup), 0);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(out.lines.empty()) << out.lines.front();
    setup.firstScene = [](const tx::Options&) { return std::make_unique<BrokenScene>(); };
    EXPECT_EQ(runWith(setup), 1);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"broken", "broken"}));

    // The next game that does not ask for quiet has its lines again.
    out.lines.clear();
    // The first pool line is back, so the quiet setting does not carry over to the next run.
    EXPECT_EQ(runWith(ballGame()), 0);
    EXPECT_EQ(out.lines.front(), "createActors:100");
}

// The encoding has to be known before the platform hands over or receives text, so it comes ahead
// of ExecutablePath(), the first call in the default set-up.
TEST_F(EntrySetup, AUtf8GameSaysSoBeforeAnyTextIsHandedOver) {
    tx::GameSetup setup = ballGame();
    setup.textEncoding = tx::TextEncoding::Utf8;
    setup.windowTitle = "星";
    runWith(setup);
    // The first call of all: the command line and the title come in it.
    EXPECT_EQ(fake->indexOf("SetTextEncoding(65001)"), 0);
    EXPECT_GT(fake->indexOf("SetMainWindowText(星)"), 0);
    EXPECT_EQ(tx::textEncoding, tx::TextEncoding::Utf8);

    fake->clearRecords();
    runWith(ballGame());
    // A Shift_JIS game makes no encoding call, yet tx::textEncoding must go back from the value
    // the first run left.
    EXPECT_EQ(fake->count("SetTextEncoding("), 0);
    EXPECT_EQ(tx::textEncoding, tx::TextEncoding::ShiftJis);
}

struct SizeCase {
    const char* name;
    std::int32_t width, height;
    const char* message;
};

class EntryWindowSize : public EntrySetup, public ::testing::WithParamInterface<SizeCase> {};

// The size is checked before it is stored, so a refused setup leaves the globals as they were. The
// box has no owner because the platform has not started.
TEST_P(EntryWindowSize, NoSizeIsReportedBeforeThePlatformStarts) {
    tx::GameSetup setup = ballGame();
    setup.windowWidth = GetParam().width;
    setup.windowHeight = GetParam().height;
    EXPECT_EQ(runWith(setup), 1);
    EXPECT_EQ(fake->count("DxLib_Init("), 0);
    EXPECT_EQ(fake->callsStartingWith("MessageBoxA("),
              std::vector<std::string>{std::string("MessageBoxA(null,") + GetParam().message + ",error,0)"});
    // The gallery's size stays for whatever runs next.
    EXPECT_EQ(tx::screenWidth, 800);
}

// One bad side is enough, and the message shows both values as given, the minus signs included.
INSTANTIATE_TEST_SUITE_P(Table, EntryWindowSize,
                         ::testing::Values(SizeCase{"NoWidth", 0, 360, "invalid window size:0x360"},
                                           SizeCase{"NoHeight", 640, 0, "invalid window size:640x0"},
                                           SizeCase{"Negative", -640, -360, "invalid window size:-640x-360"}),
                         casename::byName);

// The result has no closing separator, and both kinds of slash count. A drive's colon matters only
// when there is no separator, so "D:x" gives "D:" while the colon in "dir:x" is ordinary text.
TEST(DirectoryOf, CutsAtTheLastSeparatorOrAfterADrive) {
    EXPECT_EQ(tx::directoryOf("a\\b/c.exe"), "a\\b");
    EXPECT_EQ(tx::directoryOf("D:x"), "D:");
    EXPECT_EQ(tx::directoryOf("D:\\dir:x\\y"), "D:\\dir:x");
    EXPECT_EQ(tx::directoryOf("plain"), "");
    // A Shift_JIS folder whose last byte is a backslash's: ソ.
    EXPECT_EQ(tx::directoryOf("C:\\\x83\x5c\\prog.exe"), "C:\\\x83\x5c");
    // The only backslash byte belongs to the character, so this name has no directory part.
    EXPECT_EQ(tx::directoryOf("\x83\x5c.exe"), "");
}

// ---- A program that hands the entry its own first scene ----------------------

class EntryWithSetup : public Entry {
protected:
    // Runs the script player with the given operand and a recording option. The helper notes the
    // platform's state when the first scene is made, for the caller to check afterwards.
    int runScript(const char* name) {
        tx::GameSetup setup;
        setup.windowTitle = "play";
        setup.operand = {"SCRIPT", "the script"};
        setup.firstScene = [this](const tx::Options& options) {
            // Evaluated inside the factory, so it shows that the platform was started once and a
            // pool of 100 filled before the scene object existed.
            platformStartedFirst = fake->count("DxLib_Init(") == 1 && tx::objPool.size() == 100;
            return std::make_unique<tx::SceneScript>(options.operand);
        };
        // The operand may stand anywhere among the options.
        char* argv[] = {const_cast<char*>("/opt/tx/scriptplay"), const_cast<char*>(name),
                        const_cast<char*>("--record"), const_cast<char*>("x.rpy"), nullptr};
        // The count is 4: the path, the script and the two words of the option. The closing null
        // is not counted.
        return tx::entry(4, argv, setup);
    }
    bool platformStartedFirst = false;
    fake::ErrorCapture errors;
};

// Escape takes the same 86 frames as in the gallery, so the delay belongs to the program and not
// to the title scene.
TEST_F(EntryWithSetup, FirstSceneAndTitleReplaceTheGallerysAndEscapeStillEndsIt) {
    fake->textFiles[kBase + "data\\dat\\demo.txt"] = "text,1,10,10,hi,0\n";
    // The recording named on the command line goes into this directory, below the base directory.
    fake->directories.insert(kBase + "replay\\");
    onFrame = [&](int n) {
        if (n == 5) fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
        if (n == 6) fake->keysDown.clear();
    };
    EXPECT_EQ(runScript("demo"), 0);
    EXPECT_TRUE(platformStartedFirst);
    EXPECT_EQ(frames, 6 + 80);
    EXPECT_EQ(fake->callsStartingWith("SetMainWindowText("), std::vector<std::string>{"SetMainWindowText(play)"});
    EXPECT_EQ(fake->windowTitle, "play");
    // Nothing of the title scene: no picture, no page sound.
    EXPECT_EQ(fake->count("LoadGraph("), 0);
    // The door sound is loaded without the title scene as well, so it belongs to the ending that
    // Escape starts.
    EXPECT_EQ(fake->callsStartingWith("LoadSoundMem("),
              std::vector<std::string>{"LoadSoundMem(" + kBase + "data\\snd\\doorlock2.wav,3,-1)"});
    // One close for the script: there is no Log.txt here that could add a second.
    EXPECT_EQ(fake->count("FileRead_close("), 1);
    EXPECT_EQ(fake->count("MessageBoxA("), 0);
    EXPECT_EQ(out.lines.back(), "graph load:0 delete:0");
    // The options beside the operand were read too.
    EXPECT_EQ(fake->count("FileStream_open(" + kBase + "replay\\x.rpy,wb)"), 1);
}

struct ScriptFailureCase {
    const char* name;
    // A null pointer leaves the fake without the script, which is not the same as an empty file.
    const char* content;  // nullptr: no file
    const char* messagePrefix;
    std::string where;  // under the message in the box, and on standard error
};

// Lets GoogleTest print a case by its name. Without it the parameter would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const ScriptFailureCase& c) { return os << c.name; }

class EntryScriptFailure : public EntryWithSetup, public ::testing::WithParamInterface<ScriptFailureCase> {};

// The report has two parts: the message, printed twice on standard output, and the place in the
// script, which goes to standard error and under the message in the box.
TEST_P(EntryScriptFailure, IsReportedLikeAnyFailure) {
    const ScriptFailureCase& c = GetParam();
    if (c.content) fake->textFiles[kBase + "data\\dat\\demo.txt"] = c.content;
    EXPECT_EQ(runScript("demo"), 1);
    // Four pool lines, the message twice and the graph count. The pool lines put the message at
    // index 4.
    ASSERT_EQ(out.lines.size(), 7u);
    const std::string message = out.lines[4];
    EXPECT_EQ(message.rfind(c.messagePrefix, 0), 0u) << message;
    EXPECT_EQ(out.lines[5], message);
    // Standard output has the message alone; the box has the line under it.
    EXPECT_EQ(fake->callsStartingWith("MessageBoxA("),
              std::vector<std::string>{"MessageBoxA(0x1234," + message + "\n" + c.where + ",error,0)"});
    EXPECT_EQ(errors.lines, std::vector<std::string>{c.where});
    EXPECT_EQ(out.lines[6], "graph load:0 delete:0");
    EXPECT_EQ(fake->count("DxLib_End("), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, EntryScriptFailure,
    ::testing::Values(ScriptFailureCase{"Missing", nullptr, "cannot read:demo",
                                        "demo.txt:1: error: cannot read the script: " + kBase +
                                            "data\\dat\\demo.txt: unreadable: No such file or directory"},
                      ScriptFailureCase{"UnknownCommand", "sleep,2\njump,1\n", "unknown command: tx.Scripter(",
                                        "demo.txt:2: error: unknown command \"jump\""},
                      ScriptFailureCase{"TooFewFields", "music,ttttB\n", "index out of range: tx.Scripter(",
                                        "demo.txt:1: error: music needs 3 fields, this line has 2"}),
    casename::byName);

}  // namespace
