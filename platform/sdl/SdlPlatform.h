#pragma once
// The real backend: window, drawing, text, input and clock through SDL2,
// sound through SDL_mixer; files, the lock and the log are the host's
// (platform/host/).

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include "platform/Platform.h"
#include "platform/host/FileReader.h"
#include "platform/host/FileStream.h"
#include "platform/host/Hangup.h"
#include "platform/host/InstanceLock.h"
#include "platform/host/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlDisplayLoss.h"
#include "platform/sdl/FrameRecord.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlVideo.h"

union SDL_Event;

namespace platform {

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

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

    WindowHandle GetActiveWindow() override;
    int MessageBoxA(WindowHandle owner, const char* text, const char* caption, unsigned int type) override;

    std::string ExecutablePath() override;
    std::vector<std::string> CommandLine(int argc, const char* const* argv) override;
    std::string SystemText(const char* text) override;
    std::uint64_t PerformanceCounter() override;
    int SoundPlaying(int soundHandle) override;
    int TypedText(char* buffer, int bufferSize) override;
    void SleepUntilNextCount() override;
    void FrameSlotStarted() override;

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

    // For tests: the back buffer pixel at (x, y) as 0xRRGGBB, 0 outside it or
    // before DxLib_Init, once every draw so far has reached it.
    std::uint32_t readPixel(int x, int y);
    // For tests: the window's pixel at (x, y) as the last ScreenFlip showed it.
    std::uint32_t readPresentedPixel(int x, int y) const { return video_.readPresentedPixel(x, y); }
    bool fullScreen() const { return video_.fullScreen(); }
    // For tests and measurements: the drawing layer.
    const SdlVideo& video() const { return video_; }
    const FlipPacer& pacer() const { return pacer_; }
    // Flips left out because the frame was the one on the screen already.
    std::uint64_t stillFrames() const { return stillFrames_; }
    // For tests: the text cache.
    const SdlText& text() const { return text_; }
    SdlText& text() { return text_; }
    const std::string& archiveKey() const { return archiveKey_; }

private:
    // The events so far, handled or, while noting_, noted; -1 once the window is gone or closing.
    int pump();
    void handleEvent(const SDL_Event& event);
    // A draw call with the drawing state it runs under.
    FrameRecord::Call call(FrameRecord::Kind kind) const;
    // Draws it now, or holds it back while the frame is the one shown.
    int record(const FrameRecord::Call& call, const char* text = nullptr);
    int draw(const FrameRecord::Call& call, const char* text);
    // Draws the calls held back, each under its own state.
    void drawHeld();
    // The next frame is drawn whole and shown, from no kept picture.
    void invalidateFrame();
    void closeWindow();
    // The window's close button, SIGINT, SIGTERM and SIGHUP alike.
    void closeRequest();
    bool displayAvailable() const;
    // A string handed over, as SDL takes it: UTF-8.
    std::string hostText(const char* text) const;

    Log log_;
    SdlClock clock_;
    FlipPacer pacer_;
    SdlVideo video_;
    SdlText text_;
    SdlInput input_;
    SdlAudio audio_;
    FileReader files_;
    FileStream streams_;
    InstanceLock instanceLock_;
    Hangup hangup_;
    SdlDisplayLoss displayLoss_;
    FrameRecord frames_;
    std::uint64_t stillFrames_ = 0;
    // How many of the last frame's first calls the video's kept picture
    // shows; 0 when it keeps none.
    std::size_t keptCalls_ = 0;
    // A held text, zero-terminated again for drawing.
    std::string heldText_;

    bool started_ = false;
    bool videoUp_ = false;
    bool windowGone_ = false;
    bool doubleStartValid_ = true;
    bool closeEnabled_ = true;
    bool userClose_ = false;
    // While NoteMessages pumps: what would act is noted for the next ProcessMessage.
    bool noting_ = false;
    bool closeNoted_ = false;       // the window closes
    bool fullScreenNoted_ = false;  // full screen toggles (twice is none)
    bool active_ = false;
    std::string archiveKey_;
    std::mt19937 random_;
};

}  // namespace platform
