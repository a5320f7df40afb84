/*
 * Answers the platform interface with fixed results, so that a program can go through set-up, loop
 * and clean-up with no host behind it. Settings and drawing calls report success with 0, loads
 * fail with -1, and file reads end at once. The clock is the one piece of state: GetNowCount and
 * WaitTimer move it, and no call blocks.
 */
#pragma once
// A backend that does nothing: no window, no sound, no input, a clock that
// ticks a millisecond a reading, every load failing. The template for a new backend, and the
// stand-in while none is installed.

#include "platform/Platform.h"

namespace platform {

class NullPlatform final : public Platform {
public:
    int ChangeWindowMode(int) override {
        return 0;
    }
    int SetMainWindowText(const char*) override {
        return 0;
    }
    int SetGraphMode(int, int, int, int) override {
        return 0;
    }
    int SetOutApplicationLogValidFlag(int) override {
        return 0;
    }
    int SetDoubleStartValidFlag(int) override {
        return 0;
    }
    // Accepts Shift_JIS (932) and UTF-8 (65001) and refuses other code pages with -1, though
    // nothing is stored either way.
    int SetTextEncoding(int codePage) override {
        return codePage == 932 || codePage == 65001 ? 0 : -1;
    }
    int DxLib_Init() override {
        return 0;
    }
    int DxLib_End() override {
        return 0;
    }
    int SetDXArchiveKeyString(const char*) override {
        return 0;
    }
    int SetDrawScreen(int) override {
        return 0;
    }
    int SetWaitVSyncFlag(int) override {
        return 0;
    }
    int SetAlwaysRunFlag(int) override {
        return 0;
    }
    int SetWindowUserCloseEnableFlag(int) override {
        return 0;
    }
    // In DxLib a non-zero result ends the usual main loop, so 0 keeps the program running.
    int ProcessMessage() override {
        return 0;
    }
    int NoteMessages() override {
        return 0;
    }
    int GetWindowUserCloseFlag(int) override {
        return 0;
    }
    int GetWindowActiveFlag() override {
        return 0;
    }
    // Time passes by a millisecond a reading, so that frame pacing never stalls.
    int GetNowCount(int) override {
        // Raised before it is returned: the first reading is 1, and two readings in a row differ.
        return ++now_;
    }
    int WaitTimer(int milliseconds) override {
        // A wait moves the clock instead of sleeping: after a reading of 5, waiting 16 makes the
        // next reading 22. Zero and negative waits are ignored, so that the clock cannot be turned
        // back.
        if (milliseconds > 0) now_ += milliseconds;
        return 0;
    }
    int ClearDrawScreen() override {
        return 0;
    }
    int ScreenFlip() override {
        return 0;
    }
    int SetDrawBright(int, int, int) override {
        return 0;
    }
    int SetDrawBlendMode(int, int) override {
        return 0;
    }
    int DrawRotaGraph(int, int, double, double, int, int, int) override {
        return 0;
    }
    int DrawBox(int, int, int, int, unsigned int, int) override {
        return 0;
    }
    int SetFontSize(int) override {
        return 0;
    }
    int DrawString(int, int, const char*, unsigned int, unsigned int) override {
        return 0;
    }
    int GetDrawStringWidth(const char*, int) override {
        return 0;
    }
    // No handle is ever given out, here or by DerivationGraph, yet DeleteGraph reports success, so
    // clean-up code needs no special case.
    int LoadGraph(const char*, int) override {
        return -1;
    }
    int DerivationGraph(int, int, int, int, int) override {
        return -1;
    }
    int DeleteGraph(int, int) override {
        return 0;
    }
    // The sizes are zeroed even though the call fails, so a caller that ignores the result reads
    // no uninitialised values. Neither pointer may be null.
    int GetGraphSize(int, int* width, int* height) override {
        *width = 0;
        *height = 0;
        return -1;
    }
    int LoadSoundMem(const char*, int, int) override {
        return -1;
    }
    int SetCreateSoundDataType(int) override {
        return 0;
    }
    int SetLoopPosSoundMem(int, int) override {
        return 0;
    }
    int PlaySoundMem(int, int, int) override {
        return 0;
    }
    int DeleteSoundMem(int, int) override {
        return 0;
    }
    int ChangeVolumeSoundMem(int, int) override {
        return -1;
    }
    int PauseSoundMem(int) override {
        return -1;
    }
    int ResumeSoundMem(int) override {
        return -1;
    }
    int CheckHitKey(int) override {
        return 0;
    }
    // The buffer must hold 256 bytes; all are cleared, so no key from an earlier reading stays
    // pressed.
    int GetHitKeyStateAll(char* keyStateBuf) override {
        for (int i = 0; i < 256; ++i) keyStateBuf[i] = 0;
        return 0;
    }
    int GetMouseInput() override {
        return 0;
    }
    int GetMousePoint(int* x, int* y) override {
        *x = 0;
        *y = 0;
        return 0;
    }
    int GetMouseWheelRotVol(int) override {
        return 0;
    }
    int SRand(int) override {
        return 0;
    }
    int FileRead_open(const char*, int) override {
        return 0;
    }
    // The buffer is left untouched, so callers must check the result before reading it. With
    // FileRead_eof at 1, a loop that reads until the end stops at once.
    int FileRead_gets(char*, int, int) override {
        return -1;
    }
    int FileRead_eof(int) override {
        return 1;
    }
    std::int64_t FileRead_tell(int) override {
        return -1;
    }
    int FileRead_close(int) override {
        return 0;
    }
    WindowHandle GetActiveWindow() override {
        return nullptr;
    }
    int MessageBoxA(WindowHandle, const char*, const char*, unsigned int) override {
        return 0;
    }
    std::string ExecutablePath() override {
        return {};
    }
    // Taken as they are.
    std::vector<std::string> CommandLine(int argc, const char* const* argv) override {
        std::vector<std::string> out;
        // Stops at `argc` or at the first null entry, whichever comes first: a count of 3 over
        // "a", "b", null gives two strings. A null `argv` gives none.
        for (int i = 0; argv && i < argc && argv[i]; ++i) out.emplace_back(argv[i]);
        return out;
    }
    std::string SystemText(const char* text) override {
        // A std::string must not be built from a null pointer, hence the empty text in its place.
        return text ? text : "";
    }
    // Unlike GetNowCount this stands still, so the difference of two readings is 0 and must not be
    // divided by.
    std::uint64_t PerformanceCounter() override {
        return 0;
    }
    int SoundPlaying(int) override {
        return -1;
    }
    // Nothing is ever typed.
    int TypedText(char* buffer, int bufferSize) override {
        // Room for the terminator is the least that is needed: a size of 1 succeeds with an empty
        // string, 0 is refused.
        if (!buffer || bufferSize < 1) return -1;
        buffer[0] = '\0';
        return 0;
    }
    int FileStream_open(const char*, const char*) override {
        return 0;
    }
    int FileStream_read(void*, int, int) override {
        return -1;
    }
    int FileStream_write(const void*, int, int) override {
        return -1;
    }
    int FileStream_close(int) override {
        return -1;
    }
    std::int64_t FileModifiedTime(const char*) override {
        return -1;
    }
    std::vector<std::string> FolderFiles(const char*) override {
        return {};
    }
    std::int64_t FileStream_size(int) override {
        return -1;
    }
    std::string FileStream_error() override {
        return {};
    }
    std::string UserDataFolder(const char*) override {
        return {};
    }
    int MakeFolder(const char*) override {
        return -1;
    }
    int FolderTakesFiles(const char*) override {
        return 0;
    }
    // Every reading is a new millisecond: nothing to sleep through.
    void SleepUntilNextCount() override {}
    void FrameSlotStarted() override {}

private:
    int now_ = 0;
};

}  // namespace platform
