#pragma once
// The platform test double: records every call with its arguments and plays a
// scripted clock, keyboard, mouse, wheel, window and file system.
//
// Each call is recorded as "Name(arg,arg,...)" in `calls` (strings as given,
// floats with %g). Draw calls are also kept as structured records together
// with the blend state in force, for checks on exact values.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace fake {

struct DrawState {
    int blendMode = 0;
    int blendParam = 255;
    int bright = 255;
    int fontSize = 16;
};

struct GraphDraw {
    int x, y;
    double exRate, angle;
    int handle, transFlag, turnFlag;
    DrawState state;
};

struct BoxDraw {
    int x1, y1, x2, y2;
    unsigned int color;
    int fillFlag;
    DrawState state;
};

struct TextDraw {
    int x, y;
    std::string text;
    unsigned int color, edgeColor;
    DrawState state;
};

class FakePlatform : public platform::Platform {
public:
    // ---- What happened ----
    std::vector<std::string> calls;
    bool recordCalls = true;  // off for allocation counts
    std::vector<GraphDraw> graphDraws;
    std::vector<BoxDraw> boxDraws;
    std::vector<TextDraw> textDraws;
    DrawState state;
    int flips = 0;
    std::string windowTitle;
    int soundDataType = 0;
    std::map<int, int> loopPositions;  // sound handle -> loop position
    std::vector<int> played;           // sound handles, in play order
    std::vector<int> deletedSounds;
    std::vector<int> deletedGraphs;
    std::vector<unsigned> seeds;
    int textEncoding = 932;           // the code page SetTextEncoding chose
    std::map<int, int> volumes;       // sound handle -> volume, once changed
    std::set<int> paused;             // sound handles paused and not resumed
    std::set<int> ended;              // sound handles whose play has ended (a test says when)

    // ---- What the world looks like ----
    int initResult = 0;
    // Clock: GetNowCount returns `now`, then adds `clockStep`; WaitTimer adds
    // its argument. `clock`, when set, replaces GetNowCount entirely.
    std::uint32_t now = 1000;
    int clockStep = 1;
    std::function<int()> clock;
    std::function<void(int)> onWait;  // after WaitTimer advanced the clock
    std::function<void()> onSleepUntilNextCount;  // the clock moves only if it says so

    std::set<int> keysDown;
    int mouseButtons = 0;
    int mouseX = 0, mouseY = 0;
    int wheel = 0;  // notches handed out by the next GetMouseWheelRotVol
    // Typed and not yet handed out: TypedText takes whole characters (by
    // the code page SetTextEncoding chose) from its front.
    std::string typing;
    bool active = true;
    bool closeRequested = false;
    int processMessageResult = 0;
    std::function<void()> onProcessMessage;  // scripting hook, once per frame
    std::function<void()> onNoteMessages;    // scripting hook, at each look while a frame is drawn

    // Files the loaders can find, by the exact path the engine passes.
    std::map<std::string, std::pair<int, int>> imageFiles;  // path -> width, height
    std::set<std::string> soundFiles;
    std::map<std::string, std::string> textFiles;  // path -> content, for FileRead_*
    std::map<std::string, std::int64_t> modifiedTimes;  // path -> FileModifiedTime; -1 when absent
    // Binary files for FileStream_*, by exact path: "rb" reads them, "wb"
    // replaces them on a close without failure. Writing needs the path's
    // directory part (up to and with its last backslash or slash) in
    // `directories`; a bare name needs nothing.
    std::map<std::string, std::string> binaryFiles;
    // Files whose size the system hides, as /proc's: FileStream_size says 0.
    // Those of `binaryFiles` named here end where their content does; an
    // endless file reads its content over and over (FileStream_* and FileRead_*).
    std::set<std::string> hiddenSizes;
    std::map<std::string, std::string> endlessFiles;
    std::set<std::string> directories;
    // Folders among `directories` in which no file may be made.
    std::set<std::string> readOnlyDirectories;
    // The user's data folder, which UserDataFolder puts the name below (its
    // backslashes as slashes, a slash at the end); empty: the user has none.
    std::string userDataRoot;
    // MakeFolder adds its folder to `directories`; these it cannot make.
    std::set<std::string> unmakeableFolders;
    // Bytes the disk takes from all writes from now on; a write past them
    // is short, and its file is then not kept.
    std::size_t diskRoom = SIZE_MAX;

    std::string exePath = "/opt/tx/gallery";
    // What CommandLine hands over instead of the arguments, where not empty.
    std::vector<std::string> commandLine;
    // SystemText puts this before the text, so that a test sees it passed through.
    std::string systemTextMark;
    std::uint64_t performanceCounter = 123456789;
    platform::WindowHandle activeWindow = reinterpret_cast<platform::WindowHandle>(0x1234);

    // ---- Helpers ----
    // Number of recorded calls whose text starts with the prefix.
    int count(std::string_view prefix) const;
    std::vector<std::string> callsStartingWith(std::string_view prefix) const;
    // Index of the first call starting with the prefix at or after `from`, -1 if none.
    int indexOf(std::string_view prefix, int from = 0) const;
    void clearRecords();
    void addImage(const std::string& path, int width, int height) { imageFiles[path] = {width, height}; }
    std::pair<int, int> graphSize(int handle) const;
    bool graphAlive(int handle) const { return graphs_.count(handle) != 0; }
    int liveGraphs() const { return static_cast<int>(graphs_.size()); }

    // ---- Platform ----
    int ChangeWindowMode(int windowed) override;
    int SetMainWindowText(const char* text) override;
    int SetGraphMode(int width, int height, int colorBits, int refreshRate) override;
    int SetOutApplicationLogValidFlag(int flag) override;
    int SetDoubleStartValidFlag(int flag) override;
    int SetTextEncoding(int codePage) override;
    int DxLib_Init() override;
    int DxLib_End() override;
    int SetDXArchiveKeyString(const char* key) override;
    int SetDrawScreen(int screen) override;
    int SetWaitVSyncFlag(int flag) override;
    int SetAlwaysRunFlag(int flag) override;
    int SetWindowUserCloseEnableFlag(int flag) override;
    int ProcessMessage() override;
    // processMessageResult too.
    int NoteMessages() override;
    int GetWindowUserCloseFlag(int stateResetFlag) override;
    int GetWindowActiveFlag() override;
    int GetNowCount(int useRDTSC) override;
    int WaitTimer(int milliseconds) override;
    int ClearDrawScreen() override;
    int ScreenFlip() override;
    int SetDrawBright(int red, int green, int blue) override;
    int SetDrawBlendMode(int blendMode, int blendParam) override;
    int DrawRotaGraph(int x, int y, double exRate, double angle, int graphHandle, int transFlag,
                      int turnFlag) override;
    int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) override;
    int SetFontSize(int fontSize) override;
    int DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor) override;
    // Half the size per byte: enough to tell sizes and lengths apart.
    int GetDrawStringWidth(const char* text, int fontSize) override;
    int LoadGraph(const char* fileName, int notUse3DFlag) override;
    int DerivationGraph(int srcX, int srcY, int width, int height, int srcGraphHandle) override;
    int DeleteGraph(int graphHandle, int logOutFlag) override;
    int GetGraphSize(int graphHandle, int* width, int* height) override;
    int LoadSoundMem(const char* fileName, int bufferNum, int unionHandle) override;
    int SetCreateSoundDataType(int soundDataType) override;
    int SetLoopPosSoundMem(int loopTime, int soundHandle) override;
    int PlaySoundMem(int soundHandle, int playType, int topPositionFlag) override;
    int DeleteSoundMem(int soundHandle, int logOutFlag) override;
    int ChangeVolumeSoundMem(int volume, int soundHandle) override;
    int PauseSoundMem(int soundHandle) override;
    int ResumeSoundMem(int soundHandle) override;
    int CheckHitKey(int keyCode) override;
    int GetHitKeyStateAll(char* keyStateBuf) override;
    int GetMouseInput() override;
    int GetMousePoint(int* x, int* y) override;
    int GetMouseWheelRotVol(int counterReset) override;
    int SRand(int seed) override;
    int FileRead_open(const char* filePath, int async) override;
    int FileRead_gets(char* buffer, int bufferSize, int fileHandle) override;
    int FileRead_eof(int fileHandle) override;
    std::int64_t FileRead_tell(int fileHandle) override;
    int FileRead_close(int fileHandle) override;
    platform::WindowHandle GetActiveWindow() override;
    int MessageBoxA(platform::WindowHandle owner, const char* text, const char* caption,
                    unsigned int type) override;
    std::string ExecutablePath() override;
    std::vector<std::string> CommandLine(int argc, const char* const* argv) override;
    std::string SystemText(const char* text) override;
    std::uint64_t PerformanceCounter() override;
    // 1 from PlaySoundMem on until the handle is deleted or put in `ended`.
    int SoundPlaying(int soundHandle) override;
    int TypedText(char* buffer, int bufferSize) override;
    int FileStream_open(const char* filePath, const char* mode) override;
    int FileStream_read(void* buffer, int size, int fileHandle) override;
    int FileStream_write(const void* buffer, int size, int fileHandle) override;
    int FileStream_close(int fileHandle) override;
    std::int64_t FileModifiedTime(const char* filePath) override;
    std::vector<std::string> FolderFiles(const char* folderPath) override;
    std::int64_t FileStream_size(int fileHandle) override;
    std::string FileStream_error() override;
    std::string UserDataFolder(const char* name) override;
    int MakeFolder(const char* path) override;
    int FolderTakesFiles(const char* path) override;
    void SleepUntilNextCount() override;
    void FrameSlotStarted() override;

private:
    void record(const char* format, ...) __attribute__((format(printf, 2, 3)));
    int nextHandle_ = 100;
    std::map<int, std::pair<int, int>> graphs_;  // live image handles -> size
    std::set<int> sounds_;
    std::set<int> started_;  // sound handles played at least once
    struct OpenFile {
        std::string content;
        std::size_t pos = 0;
        bool endless = false;  // the content comes again after its end
        bool ended() const { return !endless && pos >= content.size(); }
        char at(std::size_t i) const { return content[i % content.size()]; }
    };
    std::map<int, OpenFile> files_;
    struct OpenStream {
        std::string path;
        bool writing = false;
        std::size_t pos = 0;  // reading: next byte of the file's content
        std::string written;  // writing: what the file becomes on close
        bool short_ = false;  // writing: the disk refused a byte
    };
    std::map<int, OpenStream> streams_;
    std::string streamError_;
};

// Installs a fresh double for the lifetime of the scope.
class FakePlatformScope {
public:
    FakePlatformScope();
    ~FakePlatformScope();
    FakePlatformScope(const FakePlatformScope&) = delete;
    FakePlatformScope& operator=(const FakePlatformScope&) = delete;
    FakePlatform& operator*() { return fake_; }
    FakePlatform* operator->() { return &fake_; }

private:
    FakePlatform fake_;
};

}  // namespace fake
