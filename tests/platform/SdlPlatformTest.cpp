/*
 * Drives SdlPlatform against the real SDL library: window, drawing, input, files, log, signals and
 * the refusal of a second copy. Many tests share a fixture that opens a 200 x 150 window before
 * the test and ends the platform after it. Input goes into SDL's own queue and takes effect once
 * ProcessMessage() or NoteMessages() runs. Drawing is checked by reading pixels from the back
 * buffer or from the presented window. Tests about start-up or the environment build their own
 * SdlPlatform, since what they set has to be in place before DxLib_Init().
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "tests/platform/SdlTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/Process.h"

using platform::SdlPlatform;

namespace {

// SDL_PushEvent returns 1 only when the event was queued: 0 means that a filter took it and a
// negative value is an error. The assertion leaves just this helper, so the calling test runs on,
// already marked as failed.
void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void pushType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    push(event);
}

// The window id stays 0, so these events name no real window. The tests count on the platform
// acting on them all the same.
void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    push(event);
}

// Modifiers and the repeat flag stay 0, so this is a fresh press without Alt or Ctrl.
void pushKey(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    push(event);
}

// Gives an empty string when the file cannot be opened, so a missing file shows up as a failed
// comparison.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Opened in binary mode because text mode on Windows changes line ends, and the tests compare
// exact bytes.
std::string binaryFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

class SdlPlatformTest : public ::testing::Test {
protected:
    // Window mode, title and size are set before DxLib_Init(), which opens the window with them.
    // The title is given in Shift_JIS, the encoding in use until SetTextEncoding() changes it.
    void SetUp() override {
        sdl.ChangeWindowMode(1);
        sdl.SetMainWindowText("\x83\x65\x83\x58\x83\x67");
        sdl.SetGraphMode(200, 150, 32, 60);
        ASSERT_EQ(sdl.DxLib_Init(), 0);
    }
    // Also runs after tests that ended the platform or had its window closed, so DxLib_End() has
    // to accept being called again.
    void TearDown() override { sdl.DxLib_End(); }

    SDL_Window* window() { return static_cast<SDL_Window*>(sdl.GetActiveWindow()); }

    // Stands before the platform so that it outlives it: members are destroyed in reverse order,
    // and the platform may still have files in this directory.
    sdltest::TempDir dir;
    SdlPlatform sdl;
};

// --- Start and end -------------------------------------------------------------

TEST_F(SdlPlatformTest, InitOpensATitledResizableWindowOfTheGraphModeSize) {
    ASSERT_NE(window(), nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window(), &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    EXPECT_NE(SDL_GetWindowFlags(window()) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_FALSE(sdl.fullScreen());
    // SDL keeps titles in UTF-8, so a match shows that the Shift_JIS bytes from SetUp() were
    // converted.
    EXPECT_STREQ(SDL_GetWindowTitle(window()), "テスト");
    EXPECT_EQ(sdl.ProcessMessage(), 0);
}

TEST_F(SdlPlatformTest, WindowTextRetitlesTheRunningWindow) {
    sdl.SetMainWindowText(" ");
    EXPECT_STREQ(SDL_GetWindowTitle(window()), " ");
}

TEST_F(SdlPlatformTest, DrawingReachesTheBackBufferOfThatSize) {
    EXPECT_EQ(sdl.SetDrawScreen(-2), 0);
    EXPECT_EQ(sdl.SetWaitVSyncFlag(0), 0);
    // The right and bottom edges are exclusive: a box from 190 to 200 ends at pixel 199. That
    // makes (199, 149) the last pixel drawn, while (200, 149) lies outside the screen and reads 0.
    EXPECT_EQ(sdl.DrawBox(190, 140, 200, 150, 0x123456, 1), 0);
    EXPECT_EQ(sdl.readPixel(199, 149), 0x123456u);
    EXPECT_EQ(sdl.readPixel(200, 149), 0u);
    EXPECT_EQ(sdl.ScreenFlip(), 0);
    EXPECT_EQ(sdl.ClearDrawScreen(), 0);
    EXPECT_EQ(sdl.readPixel(199, 149), 0u);
}

TEST_F(SdlPlatformTest, EndFreesEveryHandleAndASecondStartWorks) {
    const std::string path = dir.file("a.png");
    ASSERT_TRUE(sdltest::writePng(path, 4, 4, [](int, int) { return 0xFFFFFFFFu; }));
    const int image = sdl.LoadGraph(path.c_str(), 0);
    ASSERT_GT(image, 0);
    EXPECT_EQ(sdl.DxLib_End(), 0);
    EXPECT_EQ(sdl.GetActiveWindow(), nullptr);
    EXPECT_EQ(sdl.ProcessMessage(), -1);
    EXPECT_EQ(sdl.DrawBox(0, 0, 1, 1, 0, 1), -1);
    ASSERT_EQ(sdl.DxLib_Init(), 0);
    int w = 0, h = 0;
    // The number came from before the restart. It must not find anything in the new run, or a
    // caller with an old handle would be given some other image.
    EXPECT_EQ(sdl.GetGraphSize(image, &w, &h), -1);
    EXPECT_NE(sdl.GetActiveWindow(), nullptr);
}

TEST(SdlPlatformFileStream, WorksWithoutAWindowAndEndDropsWhatIsLeftOpen) {
    sdltest::TempDir dir;
    SdlPlatform sdl;
    // A backslash separates folder and file here, on POSIX systems too, and the file is then found
    // under its ordinary path.
    const std::string path = dir.path() + "\\x.bin";
    const int out = sdl.FileStream_open(path.c_str(), "wb");
    ASSERT_NE(out, 0);
    // The data starts with a zero byte, so the length is passed along and the expected string is
    // built with its size. A plain C string would end before the first byte.
    EXPECT_EQ(sdl.FileStream_write("\0\x7f\x80\xff", 4, out), 4);
    EXPECT_EQ(sdl.FileStream_close(out), 0);
    EXPECT_EQ(binaryFile(dir.file("x.bin")), std::string("\0\x7f\x80\xff", 4));

    const int in = sdl.FileStream_open(dir.file("x.bin").c_str(), "rb");
    ASSERT_NE(in, 0);
    EXPECT_EQ(sdl.FileStream_size(in), 4);
    unsigned char bytes[8] = {};
    // Asks for 8 bytes of a file of 4 and gets the number actually read, without an error.
    EXPECT_EQ(sdl.FileStream_read(bytes, 8, in), 4);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(sdl.FileStream_close(in), 0);

    // Left open, a file being written is unfinished: ending the platform
    // leaves the one before it, and nothing beside it.
    const int unfinished = sdl.FileStream_open(path.c_str(), "wb");
    ASSERT_NE(unfinished, 0);
    EXPECT_EQ(sdl.FileStream_write("new", 3, unfinished), 3);
    sdl.DxLib_End();
    // Ending the platform has dropped the handle, so closing it now fails and the three bytes
    // written never reach x.bin.
    EXPECT_EQ(sdl.FileStream_close(unfinished), -1);
    EXPECT_EQ(binaryFile(dir.file("x.bin")), std::string("\0\x7f\x80\xff", 4));
    // Counts the directory's entries, with {} as the end iterator. A temporary file left beside
    // x.bin would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Without a start, calls that need the window or renderer return -1, the window is null and the
// active flag is 0. DxLib_End() still reports success, so callers may end without knowing whether
// the start worked.
TEST(SdlPlatformStart, CallsBeforeInitFailQuietly) {
    SdlPlatform sdl;
    EXPECT_EQ(sdl.ProcessMessage(), -1);
    EXPECT_EQ(sdl.GetActiveWindow(), nullptr);
    EXPECT_EQ(sdl.GetWindowActiveFlag(), 0);
    EXPECT_EQ(sdl.LoadGraph("x.png", 0), -1);
    EXPECT_EQ(sdl.DrawBox(0, 0, 10, 10, 0xFFFFFF, 1), -1);
    EXPECT_EQ(sdl.DrawString(0, 0, "a", 0xFFFFFF, 0), -1);
    EXPECT_EQ(sdl.DrawRotaGraph(0, 0, 1.0, 0.0, 1, 1, 0), -1);
    EXPECT_EQ(sdl.ScreenFlip(), -1);
    EXPECT_EQ(sdl.DxLib_End(), 0);
}

TEST(SdlPlatformStart, NoUsableVideoMakesInitFailAndEndStillSafe) {
    // SDL reads this variable when video starts, so it has to be set before DxLib_Init(). After
    // the failure the platform answers as if it had never been started.
    sdltest::ScopedEnv driver{"SDL_VIDEODRIVER", "no-such-driver"};
    SdlPlatform sdl;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sdl.DxLib_Init(), -1);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(sdl.GetActiveWindow(), nullptr);
    EXPECT_EQ(sdl.ProcessMessage(), -1);
    EXPECT_EQ(sdl.DxLib_End(), 0);
}

// Where no display can be reached: no DISPLAY, no Wayland socket.
struct NoDisplayCase {
    const char* name;
    const char* videoDriver;  // nullptr: SDL_VIDEODRIVER unset
    bool starts;
    const char* reason;  // on standard error when it does not
};
void PrintTo(const NoDisplayCase& c, std::ostream* out) { *out << c.name; }

// Takes away the ways to a display before the test body runs. The runtime directory is an empty
// temporary one, so no Wayland socket can be found there, and it is declared before the variable
// that names it.
class SdlPlatformNoDisplay : public ::testing::TestWithParam<NoDisplayCase> {
protected:
    sdltest::TempDir runtime;
    sdltest::ScopedEnv display{"DISPLAY", nullptr};
    sdltest::ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    sdltest::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    sdltest::ScopedEnv driver{"SDL_VIDEODRIVER", GetParam().videoDriver};
};

TEST_P(SdlPlatformNoDisplay, HeadlessOnlyWhenNamed) {
    const NoDisplayCase& c = GetParam();
    SdlPlatform sdl;
    sdl.ChangeWindowMode(1);
    ::testing::internal::CaptureStderr();
    const int result = sdl.DxLib_Init();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    if (c.starts) {
        EXPECT_EQ(result, 0) << errors;
        EXPECT_NE(sdl.GetActiveWindow(), nullptr);
    } else {
        EXPECT_EQ(result, -1);
        // Searches for the reason instead of comparing the whole output, since further text may
        // surround it, such as SDL's own message after "cannot start video: ".
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        EXPECT_EQ(sdl.GetActiveWindow(), nullptr);
        EXPECT_EQ(sdl.ProcessMessage(), -1);
    }
    sdl.DxLib_End();
}

// Kept in an array of its own because of the #if: preprocessor directives inside the arguments of
// a macro such as INSTANTIATE_TEST_SUITE_P are undefined. The cases show that a headless driver
// counts in any letter case and also as the last of a list whose earlier entries cannot start.
const NoDisplayCase kNoDisplayCases[] = {
#if !defined(_WIN32)
    // Windows always has its own display driver; X may be missing.
    NoDisplayCase{"Unset", nullptr, false,
                  "tx: no display: set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without a window\n"},
#endif
    NoDisplayCase{"Offscreen", "offscreen", true, ""}, NoDisplayCase{"Dummy", "dummy", true, ""},
    NoDisplayCase{"AnyCase", "OffScreen", true, ""},
    NoDisplayCase{"LastInAList", "x11,wayland,offscreen", true, ""},
    NoDisplayCase{"DisplayDriverNamed", "x11", false, "tx: cannot start video: "}};

INSTANTIATE_TEST_SUITE_P(Drivers, SdlPlatformNoDisplay, ::testing::ValuesIn(kNoDisplayCases), casename::byName);

TEST(SdlPlatformStart, ExecutablePathNamesThisProgram) {
    SdlPlatform sdl;
    const std::string path = sdl.ExecutablePath();
    ASSERT_FALSE(path.empty());
#if defined(_WIN32)
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
    // The test program's own file name is expected here and in the other branch, so renaming the
    // build target means changing both.
    EXPECT_EQ(path.substr(path.rfind('\\') + 1), "platform_tests.exe");
#else
    EXPECT_EQ(path.front(), '/');
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "platform_tests");
#endif
}

TEST(SdlPlatformStart, ClocksMoveForward) {
    SdlPlatform sdl;
    const std::uint64_t counter = sdl.PerformanceCounter();
    const int before = sdl.GetNowCount(0);
    sdl.WaitTimer(30);
    // Only a lower bound, since a wait may last longer than asked on a busy machine.
    EXPECT_GE(sdl.GetNowCount(0) - before, 30);
    EXPECT_GT(sdl.PerformanceCounter(), counter);
}

TEST(SdlPlatformStart, ArchiveKeyIsKept) {
    SdlPlatform sdl;
    EXPECT_EQ(sdl.SetDXArchiveKeyString("kzmwq"), 0);
    EXPECT_EQ(sdl.archiveKey(), "kzmwq");
}

// A file's time moves when it is written; a Shift_JIS name finds the file.
TEST(SdlPlatformStart, FileModifiedTimeFollowsTheFile) {
    SdlPlatform sdl;
    sdltest::TempDir dir;
    // The four bytes are 画像 in Shift_JIS. The file is created below under its Unicode name, so
    // finding it takes both the conversion and the change of separator.
    const std::string sjis = dir.path() + "\\\x89\xe6\x91\x9c.txt";
    EXPECT_EQ(sdl.FileModifiedTime(sjis.c_str()), -1);
    EXPECT_EQ(sdl.FileModifiedTime(nullptr), -1);
    std::ofstream(dir.fsPath() / u8"画像.txt") << "one";
    const std::int64_t first = sdl.FileModifiedTime(sjis.c_str());
    EXPECT_NE(first, -1);
    EXPECT_EQ(sdl.FileModifiedTime(sjis.c_str()), first);
    const auto path = dir.fsPath() / u8"画像.txt";
    // Moves the time by five seconds explicitly. Writing again at once could leave the same time
    // on a file system that keeps time coarsely.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_NE(sdl.FileModifiedTime(sjis.c_str()), first);
}

// The files of a folder, under a Shift_JIS name, in Shift_JIS and sorted; not
// its folders. A folder that cannot be read lists nothing.
TEST(SdlPlatformStart, FolderFilesNamesTheRegularFiles) {
    SdlPlatform sdl;
    sdltest::TempDir dir;
    ASSERT_TRUE(std::filesystem::create_directory(dir.fsPath() / u8"ソ"));
    for (const char8_t* name : {u8"ソ/b.png", u8"ソ/画像.png", u8"ソ/A.wav"}) std::ofstream(dir.fsPath() / name) << "x";
    ASSERT_TRUE(std::filesystem::create_directory(dir.fsPath() / u8"ソ/sub"));
    // In Shift_JIS ソ is 83 5C, and 5C is also the backslash. Replacing separators byte by byte
    // before decoding would tear the character apart, so this folder name catches that order of
    // steps.
    const std::string sjis = dir.path() + "\\\x83\x5c";
    // The expected order is that of the byte values: 'A' is 41, 'b' is 62 and the first byte of 画
    // is 89. The folder "sub" does not appear.
    EXPECT_EQ(sdl.FolderFiles(sjis.c_str()), (std::vector<std::string>{"A.wav", "b.png", "\x89\xe6\x91\x9c.png"}));
    EXPECT_EQ(sdl.FolderFiles((sjis + "\\none").c_str()), std::vector<std::string>{});
    EXPECT_EQ(sdl.FolderFiles(nullptr), std::vector<std::string>{});
}

// --- Images through the Shift_JIS file names ---------------------------------------

TEST_F(SdlPlatformTest, ImagePathsInShiftJisWithBackslashesLoad) {
    ASSERT_TRUE(std::filesystem::create_directory(dir.fsPath() / u8"ソ"));
    ASSERT_TRUE(sdltest::writePng(dir.file("ソ/画像.png"), 6, 4, [](int, int) { return 0xFF00FF00u; }));
    // Again holds ソ, whose second byte equals a backslash, this time between two real separators.
    const std::string sjis = dir.path() + "\\\x83\x5c\\\x89\xe6\x91\x9c.png";
    const int image = sdl.LoadGraph(sjis.c_str(), 0);
    ASSERT_GT(image, 0);
    int w = 0, h = 0;
    EXPECT_EQ(sdl.GetGraphSize(image, &w, &h), 0);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    // The position is the image's centre, so the 6 x 4 picture covers the pixel read next. That
    // pixel comes back as 0x00FF00, without the alpha byte the file was written with.
    EXPECT_EQ(sdl.DrawRotaGraph(100, 75, 1.0, 0.0, image, 1, 0), 0);
    EXPECT_EQ(sdl.readPixel(100, 75), 0x00FF00u);
    EXPECT_EQ(sdl.DeleteGraph(image, 0), 0);
    // The handle is gone after the first call, so deleting it twice is reported as a failure.
    EXPECT_EQ(sdl.DeleteGraph(image, 0), -1);
}

TEST_F(SdlPlatformTest, AfterTheSwitchToUtf8FileNamesAreTakenAsTheyAre) {
    // "ア" in UTF-8 is also a kanji and a half-width kana in Shift_JIS.
    ASSERT_TRUE(sdltest::writePng(dir.file("ア.png"), 5, 3, [](int, int) { return 0xFFFFFFFFu; }));
    const std::string name = dir.path() + "\\ア.png";
    EXPECT_EQ(sdl.LoadGraph(name.c_str(), 0), -1);
    // 65001 and 932 are the Windows code page numbers for UTF-8 and Shift_JIS. The switch applies
    // to later calls, and switching back makes the same name fail again.
    ASSERT_EQ(sdl.SetTextEncoding(65001), 0);
    const int image = sdl.LoadGraph(name.c_str(), 0);
    ASSERT_GT(image, 0);
    int w = 0, h = 0;
    EXPECT_EQ(sdl.GetGraphSize(image, &w, &h), 0);
    EXPECT_EQ(w, 5);
    sdl.SetTextEncoding(932);
    EXPECT_EQ(sdl.LoadGraph(name.c_str(), 0), -1);
}

TEST_F(SdlPlatformTest, MissingImageAndNullNameFail) {
    EXPECT_EQ(sdl.LoadGraph(dir.file("none.png").c_str(), 0), -1);
    EXPECT_EQ(sdl.LoadGraph(nullptr, 0), -1);
    EXPECT_EQ(sdl.GetGraphSize(-1, nullptr, nullptr), -1);
}

TEST_F(SdlPlatformTest, AfterTheSwitchToUtf8TitlesAndTextsAreTakenAsTheyAre) {
    EXPECT_EQ(sdl.SetTextEncoding(1252), -1);
    ASSERT_EQ(sdl.SetTextEncoding(65001), 0);
    sdl.SetMainWindowText("テスト");
    EXPECT_STREQ(SDL_GetWindowTitle(window()), "テスト");
    // Width goes by characters, not bytes: three characters at 20 each make 60, though the UTF-8
    // text has 9 bytes. Below, two Shift_JIS characters in 4 bytes make 40.
    EXPECT_EQ(sdl.GetDrawStringWidth("日本語", 20), 60);
    ASSERT_EQ(sdl.SetTextEncoding(932), 0);
    EXPECT_EQ(sdl.GetDrawStringWidth("\x93\xfa\x96\x7b", 20), 40);
}

TEST_F(SdlPlatformTest, ShiftJisStringMakesPixels) {
    EXPECT_EQ(sdl.SetFontSize(16), 0);
    EXPECT_EQ(sdl.DrawString(10, 10, "\x93\xfa\x96\x7b\x8c\xea", 0xFFFFFF, 0), 0);
    int lit = 0;
    // Counts lit pixels in the 50 x 20 area instead of comparing shapes, because the glyphs depend
    // on the font found on the machine.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 60; ++x) lit += sdl.readPixel(x, y) != 0;
    EXPECT_GT(lit, 20);
}

// --- Input events --------------------------------------------------------------

TEST_F(SdlPlatformTest, KeyEventsReachCheckHitKeyWithTheMessagePump) {
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushKey(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(sdl.ProcessMessage(), 0);
    EXPECT_NE(sdl.CheckHitKey(0x01), 0);
    EXPECT_NE(sdl.CheckHitKey(0x39), 0);
    EXPECT_EQ(sdl.CheckHitKey(0x10), 0);
    // Comes in a later pump than the press, so Escape reads as up right after the next
    // ProcessMessage(), while Space stays held.
    pushKey(SDL_SCANCODE_ESCAPE, false);
    sdl.ProcessMessage();
    EXPECT_EQ(sdl.CheckHitKey(0x01), 0);
    EXPECT_NE(sdl.CheckHitKey(0x39), 0);
}

TEST_F(SdlPlatformTest, TheWholeKeyboardAtOnceAgreesWithEachKeyAlone) {
    pushKey(SDL_SCANCODE_LEFT, true);
    pushKey(SDL_SCANCODE_A, true);
    pushKey(SDL_SCANCODE_RCTRL, true);
    sdl.ProcessMessage();
    char down[256];
    // Fills the array with a nonzero value first. An entry that GetHitKeyStateAll() left untouched
    // would then look like a key held down and fail the comparison.
    std::fill(std::begin(down), std::end(down), '\x7f');
    ASSERT_EQ(sdl.GetHitKeyStateAll(down), 0);
    std::vector<int> codes;
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(down[code] != 0, sdl.CheckHitKey(code) != 0) << code;
        if (down[code]) codes.push_back(code);
    }
    // In ascending order of code, not in the order pressed: A is 0x1E, right Ctrl 0x9D and Left
    // 0xCB.
    EXPECT_EQ(codes, (std::vector<int>{0x1E, 0x9D, 0xCB}));
}

// Carries at most one byte less than SDL's text buffer holds; the zeroed event supplies the end of
// the string.
void pushText(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    text.copy(event.text.text, sizeof event.text.text - 1);
    push(event);
}

// Takes the waiting text with a buffer of the given size and checks that it is terminated. The
// buffer is filled with 0x7f so that the zero must come from TypedText(). A failed call returns a
// negative length; the EXPECT does not stop the test, so std::max keeps the index at 0.
std::string typedText(SdlPlatform& sdl, int room = 256) {
    std::string buffer(static_cast<std::size_t>(room), '\x7f');
    const int length = sdl.TypedText(buffer.data(), room);
    EXPECT_GE(length, 0);
    EXPECT_EQ(buffer[static_cast<std::size_t>(std::max(length, 0))], '\0');
    return buffer.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

TEST_F(SdlPlatformTest, TypedTextComesInTheProgramsEncoding) {
    // SDL sends typed text only while text input is active, so the platform has to have switched
    // it on during start-up.
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);
    // Shift_JIS first: 日本 is 93 FA 96 7B there.
    pushText("\xE6\x97\xA5\xE6\x9C\xAC");
    sdl.ProcessMessage();
    EXPECT_EQ(typedText(sdl), "\x93\xFA\x96\x7B");
    EXPECT_EQ(typedText(sdl), "") << "taken once";
    // A control byte is no text.
    pushText("a\bb\r");
    sdl.ProcessMessage();
    EXPECT_EQ(typedText(sdl), "ab");
    ASSERT_EQ(sdl.SetTextEncoding(65001), 0);
    pushText("Zo\xC3\xAB");
    sdl.ProcessMessage();
    EXPECT_EQ(typedText(sdl), "Zo\xC3\xAB");
    EXPECT_EQ(sdl.TypedText(nullptr, 4), -1);
}

TEST_F(SdlPlatformTest, TypedTextThatDoesNotFitWaitsWholeForTheNextCall) {
    ASSERT_EQ(sdl.SetTextEncoding(65001), 0);
    pushText("\xE6\x98\x9F\xE6\x98\x9F!");  // 星星!
    sdl.ProcessMessage();
    // The size includes the terminating zero, so 6 leaves room for 5 bytes: one star of 3 fits, a
    // second would need 6. Size 1 has room for the zero alone and takes nothing. The rest, 3 + 1
    // bytes and the zero, then fits into 6.
    EXPECT_EQ(typedText(sdl, 6), "\xE6\x98\x9F");
    EXPECT_EQ(typedText(sdl, 1), "");
    EXPECT_EQ(typedText(sdl, 6), "\xE6\x98\x9F!");
}

TEST_F(SdlPlatformTest, KeyTappedBetweenTwoPumpsIsSeenOnce) {
    // Both events wait in the queue for one pump. Applied plainly, the release would hide the
    // press before the program could ask, so the key reads as down until the following pump.
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushKey(SDL_SCANCODE_ESCAPE, false);
    sdl.ProcessMessage();
    EXPECT_NE(sdl.CheckHitKey(0x01), 0);
    sdl.ProcessMessage();
    EXPECT_EQ(sdl.CheckHitKey(0x01), 0);
}

TEST_F(SdlPlatformTest, MouseEventsReachButtonsPointAndWheel) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 50;
    motion.motion.y = 60;
    push(motion);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 51;
    press.button.y = 61;
    push(press);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    push(wheel);
    push(wheel);
    sdl.ProcessMessage();
    // 2 is the right button's bit. The press came after the motion, so its own position, (51, 61),
    // is the one reported.
    EXPECT_EQ(sdl.GetMouseInput(), 2);
    int x = 0, y = 0;
    EXPECT_EQ(sdl.GetMousePoint(&x, &y), 0);
    EXPECT_EQ(x, 51);
    EXPECT_EQ(y, 61);
    // Two events of 2 notches add up to 4. Argument 0 leaves the count, so the next call still
    // sees 4; argument 1 clears it.
    EXPECT_EQ(sdl.GetMouseWheelRotVol(0), 4);
    EXPECT_EQ(sdl.GetMouseWheelRotVol(1), 4);
    EXPECT_EQ(sdl.GetMouseWheelRotVol(1), 0);
}

TEST_F(SdlPlatformTest, FocusEventsDriveTheActiveFlagAndLosingItLiftsKeys) {
    // Pushed by hand so that the active flag does not depend on whether the video driver reports
    // focus.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushKey(SDL_SCANCODE_Q, true);
    sdl.ProcessMessage();
    EXPECT_EQ(sdl.GetWindowActiveFlag(), 1);
    EXPECT_NE(sdl.CheckHitKey(0x10), 0);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    sdl.ProcessMessage();
    EXPECT_EQ(sdl.GetWindowActiveFlag(), 0);
    // No key-up was pushed: the loss of focus itself lifts Q. A key released while another window
    // has the focus would otherwise stay down.
    EXPECT_EQ(sdl.CheckHitKey(0x10), 0);
}

TEST(SdlPlatformScreen, FullScreenPointerIsMappedToTheBackBuffer) {
    SdlPlatform sdl;
    sdl.ChangeWindowMode(0);
    sdl.SetGraphMode(200, 150, 32, 60);
    ASSERT_EQ(sdl.DxLib_Init(), 0);
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(sdl.GetActiveWindow()), &windowW, &windowH);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // The middle of the window should map to the middle of the 200 x 150 back buffer, (100, 75),
    // whatever the desktop's size. One pixel of leeway covers rounding.
    motion.motion.x = windowW / 2;
    motion.motion.y = windowH / 2;
    push(motion);
    sdl.ProcessMessage();
    int x = 0, y = 0;
    sdl.GetMousePoint(&x, &y);
    // If the window were only 200 wide, the positions would agree without any mapping and the test
    // would show nothing.
    ASSERT_GT(windowW, 200) << "the window does not fill the screen";
    EXPECT_NEAR(x, 100, 1) << windowW << "x" << windowH;
    EXPECT_NEAR(y, 75, 1);
    sdl.DxLib_End();
}

TEST_F(SdlPlatformTest, ResizedWindowShowsTheScreenScaledAndClicksLandOnItsPixels) {
    // The scale is the smaller of 400 / 200 = 2 and 400 / 150 = 2.67, which keeps the picture's
    // proportions. At 2 it is 300 high, and the remaining 100 are split between top and bottom.
    SDL_SetWindowSize(window(), 400, 400);
    // The picture is 400 x 300 between bars 50 high: back-buffer (150, 100)
    // shows at window (300..301, 250..251).
    ASSERT_EQ(sdl.DrawBox(150, 100, 151, 101, 0x00FF00, 1), 0);
    ASSERT_EQ(sdl.ScreenFlip(), 0);
    EXPECT_EQ(sdl.readPresentedPixel(300, 250), 0x00FF00u);
    EXPECT_EQ(sdl.readPresentedPixel(301, 251), 0x00FF00u);
    EXPECT_EQ(sdl.readPresentedPixel(302, 252), 0u);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 301;
    press.button.y = 251;
    push(press);
    sdl.ProcessMessage();
    int x = 0, y = 0;
    sdl.GetMousePoint(&x, &y);
    // The way back takes off the bar and divides by the scale: 301 / 2 gives 150 and (251 - 50) /
    // 2 gives 100, with the fractions dropped.
    EXPECT_EQ(std::vector<int>({x, y}), std::vector<int>({150, 100}));
    // Drawing still addresses the 200 x 150 screen.
    EXPECT_EQ(sdl.readPixel(199, 149), 0u);
    EXPECT_EQ(sdl.DrawBox(199, 149, 200, 150, 0xFFFFFF, 1), 0);
    EXPECT_EQ(sdl.readPixel(199, 149), 0xFFFFFFu);
}

// One key press with its modifiers and repeat flag, and whether it should switch between window
// and full screen.
struct ToggleCase {
    const char* name;
    SDL_Scancode key;
    Uint16 mod;
    bool repeat;
    bool toggles;
};
void PrintTo(const ToggleCase& c, std::ostream* out) { *out << c.name; }

// Has the window fixture as a base, so each case starts in a 200 x 150 window that is not full
// screen.
class SdlPlatformFullScreen : public SdlPlatformTest, public ::testing::WithParamInterface<ToggleCase> {
protected:
    // Sends press and release in one pump. Since both carry the same key and modifiers, a toggle
    // that also reacted to the release would undo itself. Only the press carries the repeat flag.
    void press() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = GetParam().key;
        event.key.keysym.mod = GetParam().mod;
        event.key.repeat = GetParam().repeat ? 1 : 0;
        push(event);
        event.type = SDL_KEYUP;
        event.key.repeat = 0;
        push(event);
        sdl.ProcessMessage();
    }
};

TEST_P(SdlPlatformFullScreen, TogglesFullScreenOnTheDesktop) {
    press();
    EXPECT_EQ(sdl.fullScreen(), GetParam().toggles);
#if !defined(_WIN32)
    // SDL's Windows build leaves the resize to its Windows driver, which a
    // headless run does not have.
    if (GetParam().toggles) {
        // Full screen takes the desktop's own resolution instead of changing the display mode to
        // 200 x 150.
        SDL_DisplayMode desktop{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
        int w = 0, h = 0;
        SDL_GetWindowSize(window(), &w, &h);
        EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({desktop.w, desktop.h}));
    }
#endif
    // The second press leads back to the window and its old size. For keys that do not toggle, it
    // shows that nothing changed on either press.
    press();
    EXPECT_FALSE(sdl.fullScreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(window(), &w, &h);
    EXPECT_EQ(std::vector<int>({w, h}), std::vector<int>({200, 150}));
}

// Either Alt works with Enter, but Enter alone or with Ctrl does not. The repeating case keeps a
// held F11 from flickering between the two modes.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlPlatformFullScreen,
    ::testing::Values(ToggleCase{"F11", SDL_SCANCODE_F11, KMOD_NONE, false, true},
                      ToggleCase{"AltEnter", SDL_SCANCODE_RETURN, KMOD_LALT, false, true},
                      ToggleCase{"RightAltEnter", SDL_SCANCODE_RETURN, KMOD_RALT, false, true},
                      ToggleCase{"EnterAlone", SDL_SCANCODE_RETURN, KMOD_NONE, false, false},
                      ToggleCase{"CtrlEnter", SDL_SCANCODE_RETURN, KMOD_LCTRL, false, false},
                      ToggleCase{"HeldF11Repeating", SDL_SCANCODE_F11, KMOD_NONE, true, false},
                      ToggleCase{"F12", SDL_SCANCODE_F12, KMOD_NONE, false, false}),
    casename::byName);

// --- Still frames -------------------------------------------------------------------

// A frame of boxes, each (x1, colour); 10 x 10 at y 0, after a clear.
using Boxes = std::vector<std::pair<int, unsigned int>>;

// Base for tests on frames the platform may leave out. A frame whose drawing calls match those of
// the frame on the screen is neither drawn nor shown, and stillFrames() counts it.
class SdlPlatformStillFrame : public SdlPlatformTest {
protected:
    // Makes the same sequence of calls for the same boxes: clear, one DrawBox per entry, flip.
    // Equal arguments therefore give frames that are equal call by call.
    int frame(const Boxes& boxes) {
        sdl.ClearDrawScreen();
        for (const auto& [x, color] : boxes) sdl.DrawBox(x, 0, x + 10, 10, color, 1);
        return sdl.ScreenFlip();
    }
    // The window's pixels at the middle of each 10-pixel column, as shown.
    std::vector<std::uint32_t> shown() {
        // Reads x = 5, 15, 25 and 35, one pixel per column, so a result always has four entries
        // and an empty column reads 0.
        std::vector<std::uint32_t> pixels;
        for (int x = 5; x < 40; x += 10) pixels.push_back(sdl.readPresentedPixel(x, 5));
        return pixels;
    }
};

TEST_F(SdlPlatformStillFrame, TheFrameOnTheScreenAgainIsNeitherDrawnNorShown) {
    const Boxes boxes{{0, 0xFF0000}, {10, 0x00FF00}};
    ASSERT_EQ(frame(boxes), 0);
    // Taken after the first frame, so the later comparison shows that the two repeats caused no
    // drawing at all.
    const auto drawn = sdl.video().drawsRendered();
    ASSERT_EQ(frame(boxes), 0);
    ASSERT_EQ(frame(boxes), 0);
    EXPECT_EQ(sdl.stillFrames(), 2u);
    EXPECT_EQ(sdl.video().drawsRendered(), drawn);
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0, 0}));
    // One colour changed: drawn and shown, the boxes before it too.
    ASSERT_EQ(frame({{0, 0xFF0000}, {10, 0x0000FF}}), 0);
    EXPECT_EQ(sdl.stillFrames(), 2u);
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{0xFF0000, 0x0000FF, 0, 0}));
}

TEST_F(SdlPlatformStillFrame, InAWindowOfAnotherSizeTheSameFrameIsLeftOutToo) {
    SDL_SetWindowSize(window(), 400, 300);
    sdl.ProcessMessage();
    const Boxes boxes{{0, 0xFF0000}};
    // The first round has to be shown; the other two repeat it, which gives the 2 expected below.
    for (int round = 0; round < 3; ++round) ASSERT_EQ(frame(boxes), 0);
    EXPECT_EQ(sdl.stillFrames(), 2u);
    // Scaled by two: back-buffer (5, 5) is at (10..11, 10..11).
    EXPECT_EQ(sdl.readPresentedPixel(11, 11), 0xFF0000u);
}

// A second frame that differs from the first, and the four column colours that should be on the
// window after it.
struct FrameChange {
    const char* name;
    Boxes next;
    std::vector<std::uint32_t> shown;
};

class FrameDiffers : public SdlPlatformStillFrame, public ::testing::WithParamInterface<FrameChange> {};

TEST_P(FrameDiffers, AnywhereIsShownWhole) {
    ASSERT_EQ(frame({{0, 0xFF0000}, {10, 0x00FF00}, {20, 0x0000FF}}), 0);
    ASSERT_EQ(frame(GetParam().next), 0);
    // Neither frame may be left out: the first has nothing before it and the second differs
    // somewhere.
    EXPECT_EQ(sdl.stillFrames(), 0u);
    EXPECT_EQ(shown(), GetParam().shown);
}

// LastCallLeftOut matches the earlier frame call for call until it stops short, so the difference
// shows only at the flip. TwoCallsSwapped gives the same picture in another order, yet counts as
// different: calls are compared, not pixels.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameDiffers,
    ::testing::Values(FrameChange{"LastCallLeftOut", {{0, 0xFF0000}, {10, 0x00FF00}}, {0xFF0000, 0x00FF00, 0, 0}},
                      FrameChange{"OneCallMore",
                                  {{0, 0xFF0000}, {10, 0x00FF00}, {20, 0x0000FF}, {30, 0xFFFFFF}},
                                  {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}},
                      FrameChange{"TwoCallsSwapped",
                                  {{0, 0xFF0000}, {20, 0x0000FF}, {10, 0x00FF00}},
                                  {0xFF0000, 0x00FF00, 0x0000FF, 0}},
                      FrameChange{"LastCallMoved",
                                  {{0, 0xFF0000}, {10, 0x00FF00}, {30, 0x0000FF}},
                                  {0xFF0000, 0x00FF00, 0, 0x0000FF}},
                      FrameChange{"NothingButTheClear", {}, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlPlatformStillFrame, FramesStartingAlikeStartFromThePictureKept) {
    // The same first boxes each time, then one that moves: from the third
    // frame on the start is drawn from the kept picture.
    for (int x : {10, 20, 30, 20}) {
        ASSERT_EQ(frame({{0, 0xFF0000}, {x, 0x00FF00}}), 0);
        std::vector<std::uint32_t> expected{0xFF0000, 0, 0, 0};
        // The moving box starts at x, so x / 10 is its column: 20 lands in entry 2. The red box
        // stays in entry 0.
        expected[static_cast<std::size_t>(x / 10)] = 0x00FF00;
        EXPECT_EQ(shown(), expected) << x;
    }
    // The second 20 repeats the frame before last, not the one on the screen, so it has to be
    // shown and nothing counts as still.
    EXPECT_EQ(sdl.stillFrames(), 0u);
}

TEST_F(SdlPlatformStillFrame, AnImageDeletedAfterItsPictureWasKeptIsNotShownFromIt) {
    const std::string path = dir.file("a.png");
    ASSERT_TRUE(sdltest::writePng(path, 10, 10, [](int, int) { return 0xFF00FF00u; }));
    const int image = sdl.LoadGraph(path.c_str(), 0);
    ASSERT_GT(image, 0);
    for (int x : {10, 20, 30}) {
        sdl.ClearDrawScreen();
        sdl.DrawRotaGraph(5, 5, 1.0, 0.0, image, 0, 0);
        sdl.DrawBox(x, 0, x + 10, 10, 0x0000FF, 1);
        sdl.ScreenFlip();
        // Deletes the image after the second frame, when the shared start may already be kept as a
        // picture. In the third frame the draw names a dead handle, so column 0 must be black;
        // reusing the picture would show it green.
        if (x == 20) sdl.DeleteGraph(image, 0);
    }
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{0, 0, 0, 0x0000FF}));
}

TEST_F(SdlPlatformStillFrame, TheDrawingStateIsPartOfTheCall) {
    const Boxes boxes{{0, 0xFFFFFF}};
    ASSERT_EQ(frame(boxes), 0);
    sdl.SetDrawBright(128, 128, 128);
    ASSERT_EQ(frame(boxes), 0);
    // White at a brightness of 128 out of 255 gives 128, or 0x80, in each channel. The DrawBox
    // arguments are those of the frame before, so only the state tells the two frames apart.
    EXPECT_EQ(shown()[0], 0x808080u);
    sdl.SetDrawBright(255, 255, 255);
    sdl.SetDrawBlendMode(1, 0);
    ASSERT_EQ(frame(boxes), 0);
    // With blend mode 1 at strength 0 the box leaves no trace on the cleared screen.
    EXPECT_EQ(shown()[0], 0u);
    EXPECT_EQ(sdl.stillFrames(), 0u);
    // A differing call drawn after held ones gets its own state back, and
    // the held ones theirs.
    sdl.SetDrawBlendMode(0, 255);
    sdl.ClearDrawScreen();
    sdl.SetDrawBright(255, 0, 0);
    sdl.DrawBox(0, 0, 10, 10, 0xFFFFFF, 1);
    sdl.ScreenFlip();
    sdl.ClearDrawScreen();
    sdl.SetDrawBright(255, 0, 0);
    sdl.DrawBox(0, 0, 10, 10, 0xFFFFFF, 1);
    // The red box before this repeats the last frame and is held; the green one differs. Drawing
    // the held box with the state current by then would turn it green too.
    sdl.SetDrawBright(0, 255, 0);
    sdl.DrawBox(10, 0, 20, 10, 0xFFFFFF, 1);
    sdl.ScreenFlip();
    EXPECT_EQ(shown(), (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0, 0}));
}

TEST_F(SdlPlatformStillFrame, AHeldCallReturnsWhatItReturnedWhenDrawn) {
    for (int round = 0; round < 2; ++round) {
        sdl.ClearDrawScreen();
        // No image has this handle, so the draw fails. In the second round the call is only held,
        // yet the caller must get the same -1, not a success because nothing was drawn.
        EXPECT_EQ(sdl.DrawRotaGraph(5, 5, 1.0, 0.0, 12345, 1, 0), -1) << round;
        EXPECT_EQ(sdl.DrawBox(0, 0, 10, 10, 0xFF0000, 1), 0) << round;
        sdl.ScreenFlip();
    }
    // The failed draw belongs to the comparison like the others, so the second round still matches
    // the first.
    EXPECT_EQ(sdl.stillFrames(), 1u);
}

TEST_F(SdlPlatformStillFrame, ReadingTheBackBufferDrawsWhatWasHeldFirst) {
    ASSERT_EQ(frame({{0, 0xFF0000}}), 0);
    sdl.ClearDrawScreen();
    // The clear may still be held at this point, waiting to see whether the frame repeats. Reading
    // must carry it out first, or the red of the last frame would come back.
    EXPECT_EQ(sdl.readPixel(5, 5), 0u);
    sdl.DrawBox(0, 0, 10, 10, 0xFF0000, 1);
    EXPECT_EQ(sdl.readPixel(5, 5), 0xFF0000u);
}

// Something that happens outside the drawing calls and may make the picture on the window
// outdated. It gets the platform, its window and a directory for files.
struct OutsideChange {
    const char* name;
    std::function<void(SdlPlatform&, SDL_Window*, const std::string& dir)> change;
};

class OutsideChanged : public SdlPlatformStillFrame, public ::testing::WithParamInterface<OutsideChange> {};

TEST_P(OutsideChanged, NextFrameIsShownHoweverStill) {
    const Boxes boxes{{0, 0xFF0000}};
    ASSERT_EQ(frame(boxes), 0);
    GetParam().change(sdl, window(), dir.path());
    // Lets the platform take in the pushed events before the next frame. Changes made by direct
    // calls do not depend on this.
    sdl.ProcessMessage();
    ASSERT_EQ(frame(boxes), 0);
    EXPECT_EQ(sdl.stillFrames(), 0u);
    // And the one after that is still again.
    ASSERT_EQ(frame(boxes), 0);
    // The change forces one frame only. If it kept forcing them, a program that had once lost
    // focus would draw each frame in full from then on.
    EXPECT_EQ(sdl.stillFrames(), 1u);
}

void windowEvent(SDL_WindowEventID id) { pushWindowEvent(id); }

INSTANTIATE_TEST_SUITE_P(
    Changes, OutsideChanged,
    ::testing::Values(
        OutsideChange{"Exposed", [](SdlPlatform&, SDL_Window*, const std::string&) { windowEvent(SDL_WINDOWEVENT_EXPOSED); }},
        OutsideChange{"SizeChanged",
                      [](SdlPlatform&, SDL_Window*, const std::string&) { windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED); }},
        OutsideChange{"FocusGained",
                      [](SdlPlatform&, SDL_Window*, const std::string&) { windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }},
        OutsideChange{"FocusLost",
                      [](SdlPlatform&, SDL_Window*, const std::string&) { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }},
        OutsideChange{"Restored",
                      [](SdlPlatform&, SDL_Window*, const std::string&) { windowEvent(SDL_WINDOWEVENT_RESTORED); }},
        OutsideChange{"TargetsReset",
                      [](SdlPlatform&, SDL_Window*, const std::string&) { pushType(SDL_RENDER_TARGETS_RESET); }},
        OutsideChange{"DeviceReset",
                      [](SdlPlatform&, SDL_Window*, const std::string&) { pushType(SDL_RENDER_DEVICE_RESET); }},
        // Resized with its event still to come.
        OutsideChange{"ResizedUnannounced",
                      [](SdlPlatform&, SDL_Window* window, const std::string&) {
                          SDL_SetWindowSize(window, 300, 300);
                          // Throws away the events of the resize, so the platform has to notice
                          // the new size from the window itself.
                          SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
                      }},
        OutsideChange{"ImageLoaded",
                      [](SdlPlatform& sdl, SDL_Window*, const std::string& dir) {
                          const std::string path = dir + "/a.png";
                          ASSERT_TRUE(sdltest::writePng(path, 2, 2, [](int, int) { return 0xFFFFFFFFu; }));
                          // The new image is not used by the frame, but loading it is enough to
                          // have the next frame drawn and shown.
                          ASSERT_GT(sdl.LoadGraph(path.c_str(), 0), 0);
                      }},
        OutsideChange{"TextEncodingChanged",
                      [](SdlPlatform& sdl, SDL_Window*, const std::string&) { sdl.SetTextEncoding(65001); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlPlatformStillFrame, ADeletedImageIsNoLongerShownInAnOtherwiseSameFrame) {
    const std::string path = dir.file("a.png");
    ASSERT_TRUE(sdltest::writePng(path, 10, 10, [](int, int) { return 0xFF00FF00u; }));
    const int image = sdl.LoadGraph(path.c_str(), 0);
    ASSERT_GT(image, 0);
    for (int round = 0; round < 2; ++round) {
        sdl.ClearDrawScreen();
        sdl.DrawRotaGraph(5, 5, 1.0, 0.0, image, 0, 0);
        sdl.ScreenFlip();
        // The calls are the same in both rounds, but the handle is dead in the second. Judging by
        // arguments alone would leave the deleted image on the screen. The second DeleteGraph()
        // finds nothing and fails, which does not matter here.
        EXPECT_EQ(shown()[0], round == 0 ? 0x00FF00u : 0u) << round;
        sdl.DeleteGraph(image, 0);
    }
}

// --- Close requests ---------------------------------------------------------------

TEST_F(SdlPlatformTest, CloseRequestOnlyRaisesTheFlagWhenClosingIsDisabled) {
    sdl.SetWindowUserCloseEnableFlag(0);
    // Goes through both forms of the request: SDL_QUIT for the whole program and the close event
    // of the window. With closing disabled each raises the flag once and leaves the window open.
    for (const auto request : {SDL_QUIT, static_cast<SDL_EventType>(SDL_WINDOWEVENT)}) {
        if (request == SDL_QUIT)
            pushType(SDL_QUIT);
        else
            pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        EXPECT_EQ(sdl.ProcessMessage(), 0);
        EXPECT_EQ(sdl.GetWindowUserCloseFlag(0), 1);
        EXPECT_EQ(sdl.GetWindowUserCloseFlag(0), 1);  // not cleared without the argument
        // Argument 1 returns the flag and then clears it, so this call still gives 1 and the next
        // one 0.
        EXPECT_EQ(sdl.GetWindowUserCloseFlag(1), 1);
        EXPECT_EQ(sdl.GetWindowUserCloseFlag(1), 0);
        EXPECT_NE(sdl.GetActiveWindow(), nullptr);
        EXPECT_EQ(sdl.ProcessMessage(), 0);
    }
}

TEST_F(SdlPlatformTest, CloseRequestClosesTheWindowWhenClosingIsEnabled) {
    sdl.SetWindowUserCloseEnableFlag(1);
    pushType(SDL_QUIT);
    EXPECT_EQ(sdl.ProcessMessage(), -1);
    // The result stays -1 after the window is gone, so a loop that misses the first answer still
    // ends.
    EXPECT_EQ(sdl.ProcessMessage(), -1);
    EXPECT_EQ(sdl.GetActiveWindow(), nullptr);
    EXPECT_EQ(sdl.GetWindowActiveFlag(), 0);
    EXPECT_EQ(sdl.GetWindowUserCloseFlag(1), 0);
}

// --- Messages noted while a frame is drawn ------------------------------------------

// F11 noted mid-frame leaves the screen as it is; the next pump toggles it,
// before anything that came since. Two F11 there are none.
TEST_F(SdlPlatformTest, FullScreenKeyNotedWhileDrawingTogglesAtTheNextPump) {
    // The second round starts where the first left off, in full screen. With one press the state
    // flips from false to true; with two it must stay true.
    for (const int presses : {1, 2}) {
        const bool before = sdl.fullScreen();
        for (int i = 0; i < presses; ++i) {
            pushKey(SDL_SCANCODE_F11, true);
            pushKey(SDL_SCANCODE_F11, false);
        }
        EXPECT_EQ(sdl.NoteMessages(), 0);
        EXPECT_EQ(sdl.fullScreen(), before) << presses;
        EXPECT_EQ(sdl.ProcessMessage(), 0);
        EXPECT_EQ(sdl.fullScreen(), presses == 1 ? !before : before) << presses;
        // A further pump without new events must not toggle again, so the noted key has to be used
        // up by the first.
        EXPECT_EQ(sdl.ProcessMessage(), 0);
        EXPECT_EQ(sdl.fullScreen(), presses == 1 ? !before : before) << presses;
    }
}

TEST_F(SdlPlatformTest, KeysAndTheCloseFlagAreNotedWhileDrawing) {
    sdl.SetWindowUserCloseEnableFlag(0);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(sdl.NoteMessages(), 0);
    // The key and the close flag can be read without a ProcessMessage() in between; only changes
    // to the window itself wait for one.
    EXPECT_NE(sdl.CheckHitKey(0x01), 0);
    EXPECT_EQ(sdl.GetWindowUserCloseFlag(0), 1);
    EXPECT_NE(sdl.GetActiveWindow(), nullptr);
}

// A close request that closes the window says so while drawing, and the
// window closes at the next pump.
TEST_F(SdlPlatformTest, CloseNotedWhileDrawingClosesTheWindowAtTheNextPump) {
    sdl.SetWindowUserCloseEnableFlag(1);
    pushType(SDL_QUIT);
    EXPECT_EQ(sdl.NoteMessages(), -1);
    // The answer repeats while the close is pending, so drawing code may ask more than once per
    // frame.
    EXPECT_EQ(sdl.NoteMessages(), -1);
    ASSERT_NE(sdl.GetActiveWindow(), nullptr);
    EXPECT_NE(SDL_GetWindowFlags(window()) & SDL_WINDOW_SHOWN, 0u);
    EXPECT_EQ(sdl.ProcessMessage(), -1);
    EXPECT_EQ(sdl.GetActiveWindow(), nullptr);
    EXPECT_EQ(sdl.ProcessMessage(), -1);
}

TEST_F(SdlPlatformTest, TerminationSignalIsACloseRequest) {
    sdl.SetWindowUserCloseEnableFlag(0);
    // raise() returns only after the handler has run, so the request is there when
    // ProcessMessage() looks. Without a handler the signal would end the whole test program.
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_EQ(sdl.ProcessMessage(), 0);
    EXPECT_EQ(sdl.GetWindowUserCloseFlag(1), 1);
    ASSERT_EQ(raise(SIGINT), 0);
    EXPECT_EQ(sdl.ProcessMessage(), 0);
    EXPECT_EQ(sdl.GetWindowUserCloseFlag(1), 1);
}

#if !defined(_WIN32)
// Hang-ups are a POSIX matter; Windows has no SIGHUP.
TEST_F(SdlPlatformTest, HangupIsACloseRequestLikeTermination) {
    sdl.SetWindowUserCloseEnableFlag(0);
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_EQ(sdl.ProcessMessage(), 0);
    EXPECT_EQ(sdl.GetWindowUserCloseFlag(1), 1);
    // Once per hang-up.
    EXPECT_EQ(sdl.ProcessMessage(), 0);
    EXPECT_EQ(sdl.GetWindowUserCloseFlag(1), 0);
    sdl.SetWindowUserCloseEnableFlag(1);
    // With closing enabled the same signal ends the run: it follows the flag just as a click on
    // the close button does.
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_EQ(sdl.ProcessMessage(), -1);
}

TEST(SdlPlatformHangup, IgnoredHangupStaysIgnoredAndEndRestoresTheHandler) {
    // Signal handlers belong to the whole process, so the one found here is put back at the end
    // and later tests are not affected.
    struct sigaction before {};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &before), 0);
    {
        // As under nohup: whoever started the program wants it to outlive the terminal.
        std::signal(SIGHUP, SIG_IGN);
        SdlPlatform sdl;
        sdl.ChangeWindowMode(1);
        ASSERT_EQ(sdl.DxLib_Init(), 0);
        sdl.SetWindowUserCloseEnableFlag(0);
        // Has no effect while the signal is ignored. Had DxLib_Init() put its own handler in place
        // of SIG_IGN, the close flag below would be raised.
        ASSERT_EQ(raise(SIGHUP), 0);
        EXPECT_EQ(sdl.ProcessMessage(), 0);
        EXPECT_EQ(sdl.GetWindowUserCloseFlag(1), 0);
        sdl.DxLib_End();
    }
    struct sigaction now {};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
    {
        SdlPlatform sdl;
        sdl.ChangeWindowMode(1);
        ASSERT_EQ(sdl.DxLib_Init(), 0);
        ASSERT_EQ(sigaction(SIGHUP, nullptr, &now), 0);
        // With the default action in place at the start, the platform does install a handler, and
        // DxLib_End() has to put the default back.
        EXPECT_NE(now.sa_handler, SIG_DFL);
        sdl.DxLib_End();
        ASSERT_EQ(sigaction(SIGHUP, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
    sigaction(SIGHUP, &before, nullptr);
}
#endif

TEST_F(SdlPlatformTest, WindowCloseButtonClosesByDefault) {
    // No call to SetWindowUserCloseEnableFlag() comes before this, so the outcome shows the
    // setting a new platform starts with.
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(sdl.ProcessMessage(), -1);
}

// --- Log, standard output, message box --------------------------------------------

class SdlPlatformLog : public ::testing::Test {
protected:
    // The log is written to the current directory, so each test moves into a temporary one. The
    // old directory is noted first, for the way back.
    void SetUp() override {
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    // Runs before the members are destroyed, so the process has left the temporary directory by
    // the time it goes away.
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    char previous[4096] = {};
    sdltest::TempDir dir;
};

TEST_F(SdlPlatformLog, SwitchedOnTheStartUpIsLoggedToLogTxt) {
    {
        std::ofstream old("Log.txt");
        old << "from an earlier run\n";
    }
    SdlPlatform sdl;
    // Has to come before DxLib_Init(), because the lines expected below are written during the
    // start.
    sdl.SetOutApplicationLogValidFlag(1);
    ASSERT_EQ(sdl.DxLib_Init(), 0);
    sdl.LoadGraph("missing.png", 0);
    sdl.DxLib_End();
    const std::string log = readFile(dir.file("Log.txt"));
    // These two lines name what SDL actually chose, so the environment of the test run has to lead
    // to the dummy driver and the software renderer.
    EXPECT_NE(log.find("video driver: dummy"), std::string::npos) << log;
    EXPECT_NE(log.find("renderer: software"), std::string::npos) << log;
    const std::size_t font = log.find("font file: ");
    ASSERT_NE(font, std::string::npos) << log;
    // 11 is the length of "font file: ". The path runs from there to the end of the line: end -
    // start - 11 characters.
    const std::string fontFile = log.substr(font + 11, log.find('\n', font) - font - 11);
    EXPECT_TRUE(std::filesystem::path(fontFile).is_absolute()) << fontFile;
    EXPECT_NE(log.find("missing.png"), std::string::npos) << log;
    // The old file's text is gone, so a run replaces Log.txt instead of adding to it.
    EXPECT_EQ(log.find("earlier run"), std::string::npos) << log;
}

TEST_F(SdlPlatformLog, SwitchedOffNoLogTxtIsWritten) {
    SdlPlatform sdl;
    sdl.SetOutApplicationLogValidFlag(0);
    ASSERT_EQ(sdl.DxLib_Init(), 0);
    sdl.DxLib_End();
    EXPECT_FALSE(exists(dir.file("Log.txt")));
}

TEST_F(SdlPlatformLog, TheBackendNeverWritesToStandardOutput) {
    ::testing::internal::CaptureStdout();
    {
        SdlPlatform sdl;
        sdl.SetOutApplicationLogValidFlag(1);
        sdl.SetGraphMode(100, 80, 32, 60);
        sdl.DxLib_Init();
        sdl.LoadGraph("missing.png", 0);
        sdl.DrawBox(0, 0, 10, 10, 0xFFFFFF, 1);
        // The last byte starts no valid Shift_JIS character, so the text conversion also gets a
        // case it cannot decode while the output is watched.
        sdl.DrawString(0, 0, "abc\xff", 0xFFFFFF, 0);
        sdl.ProcessMessage();
        sdl.ScreenFlip();
        ::testing::internal::CaptureStderr();
        sdl.MessageBoxA(sdl.GetActiveWindow(), "x", "y", 0);
        ::testing::internal::GetCapturedStderr();
        sdl.DxLib_End();
    }
    // Checked only after the platform has been destroyed, so output from its end and its
    // destructor would count too.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST(SdlPlatformMessageBox, WithoutADisplayCaptionAndTextGoToStandardError) {
    SdlPlatform sdl;
    ::testing::internal::CaptureStderr();
    // The text comes before the caption in the call, but the output puts the caption first. The
    // result is 1, though there was no box to answer.
    EXPECT_EQ(sdl.MessageBoxA(nullptr, "initialization error.", "error", 0), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "error: initialization error.\n");
}

TEST(SdlPlatformMessageBox, ShiftJisTextIsShownAsUtf8) {
    // A window is open in this test, so this variable is what sends the message to standard error.
    // A real box would wait for somebody to close it.
    sdltest::ScopedEnv noBox{"TX_NO_MESSAGE_BOX", "1"};
    SdlPlatform sdl;
    sdl.ChangeWindowMode(1);
    ASSERT_EQ(sdl.DxLib_Init(), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sdl.MessageBoxA(sdl.GetActiveWindow(), "\x83\x47\x83\x89\x81\x5b", "exception", 0), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "exception: エラー\n");
    sdl.DxLib_End();
}

// --- Double start ------------------------------------------------------------------

// Second copies, each a process of its own with this program's lock file.
TX_CHILD_ROLE(refusedSecondCopy) {
    SdlPlatform second;
    second.SetDoubleStartValidFlag(0);
    second.DxLib_Init();
    return 3;  // only reached when the second copy was let through
}

// Tells the parent by its status whether the start worked: 7 if it did, 8 if not. A refusal would
// end it with 0 instead, so the three outcomes stay apart.
TX_CHILD_ROLE(secondCopyRefusingOthers) {
    SdlPlatform second;
    second.SetDoubleStartValidFlag(0);
    return second.DxLib_Init() == 0 ? 7 : 8;
}

// Never calls SetDoubleStartValidFlag(), so it tests the default, which lets further copies run.
TX_CHILD_ROLE(secondCopyAllowingOthers) {
    SdlPlatform second;
    return second.DxLib_Init() == 0 ? 7 : 8;
}

// Sets the lock file through the environment, which child processes inherit. Parent and child
// therefore meet at one file that no other program uses.
class SdlPlatformDoubleStart : public ::testing::Test {
protected:
    sdltest::TempDir dir;
    sdltest::ScopedEnv lock{"TX_INSTANCE_LOCK", dir.file("instance.lock").c_str()};
};

TEST_F(SdlPlatformDoubleStart, SecondCopySaysWhoRunsAndEndsWithStatusZero) {
    SdlPlatform first;
    first.SetDoubleStartValidFlag(0);
    ASSERT_EQ(first.DxLib_Init(), 0);
    const std::string errors = dir.file("second.stderr");
    const int status = testsupport::runChildRole("refusedSecondCopy", errors);
    EXPECT_EQ(status, 0);
    // The process id in the message is the parent's, which the child can know only from the lock
    // file.
    EXPECT_EQ(readFile(errors), "tx: another copy is running (process " + std::to_string(testsupport::processId()) + ")\n");
    EXPECT_EQ(first.ProcessMessage(), 0);
    EXPECT_NE(first.GetActiveWindow(), nullptr);
    platform::InstanceLock probe;
    // Refusing the second copy must not cost the first its lock. Asking from the same process
    // works because the lock also excludes other objects within it.
    EXPECT_EQ(probe.acquire(first.ExecutablePath()), platform::InstanceLock::Result::Busy);
    first.DxLib_End();
}

#if !defined(_WIN32)
// Links are a POSIX matter; Windows users start programs by their paths.
TEST(SdlPlatformInstance, CopiesOfOneProgramShareTheLockOfItsResolvedPath) {
    sdltest::TempDir runtime;
    sdltest::ScopedEnv noOverride{"TX_INSTANCE_LOCK", nullptr};
    sdltest::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    SdlPlatform sdl;
    sdl.SetDoubleStartValidFlag(0);
    ASSERT_EQ(sdl.DxLib_Init(), 0);
    // Whoever asks about this executable, by any path to it, finds it taken.
    const std::string link = runtime.file("link-to-tests");
    ASSERT_EQ(symlink(sdl.ExecutablePath().c_str(), link.c_str()), 0);
    // Resolves the link to the real executable, the path whose lock the running platform holds. A
    // lock under the link's own name would be a different one.
    const std::string resolved = std::filesystem::canonical(link).string();
    platform::InstanceLock probe;
    EXPECT_EQ(probe.acquire(resolved), platform::InstanceLock::Result::Busy);
    EXPECT_EQ(probe.holder(), static_cast<long>(testsupport::processId()));
    // Another program path leads to another file in the same runtime directory, so it is free.
    EXPECT_EQ(probe.acquire(runtime.file("another-build")), platform::InstanceLock::Result::Acquired);
    sdl.DxLib_End();
}
#endif

TEST_F(SdlPlatformDoubleStart, CopyStartsOnceTheFirstHasEnded) {
    {
        SdlPlatform first;
        first.SetDoubleStartValidFlag(0);
        ASSERT_EQ(first.DxLib_Init(), 0);
        first.DxLib_End();
    }
    // The child refuses others as well and so needs the lock itself; 7 shows that DxLib_End() had
    // let it go.
    const int status = testsupport::runChildRole("secondCopyRefusingOthers");
    EXPECT_EQ(status, 7);
}

TEST_F(SdlPlatformDoubleStart, SecondCopyIsAllowedUnlessRefused) {
    platform::InstanceLock running;
    // The path does not matter, since the override names the file. The lock is held while the
    // child starts, and the child gets through because it did not ask for exclusiveness.
    ASSERT_EQ(running.acquire("/any/path"), platform::InstanceLock::Result::Acquired);
    const int status = testsupport::runChildRole("secondCopyAllowingOthers");
    EXPECT_EQ(status, 7);
}

TEST_F(SdlPlatformDoubleStart, UnusableLockFileDoesNotStopTheProgram) {
    sdltest::ScopedEnv broken{"TX_INSTANCE_LOCK", dir.file("no-dir/instance.lock").c_str()};
    SdlPlatform sdl;
    sdl.SetDoubleStartValidFlag(0);
    ::testing::internal::CaptureStderr();
    // The lock cannot be had, but not because another copy runs, so the start goes ahead with a
    // message on standard error.
    EXPECT_EQ(sdl.DxLib_Init(), 0);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("lock"), std::string::npos);
    sdl.DxLib_End();
}

}  // namespace
