#pragma once
// Everything a platform backend must provide, in one place.
//
// The engine never talks to the operating system, a window system or a media
// library itself: it calls the free functions of platform/DxLib.h, which
// forward to the one installed Platform. A backend implements every operation
// below; platform/null/NullPlatform.h is the smallest complete backend and
// the template to start a new one from, platform/sdl/ is the real one, and the
// tests install a recording double.
//
// Conventions shared by every operation:
// - 1/0 mean true/false; handles are signed 32-bit, -1 means none, and an
//   image, sound or file handle is never 0.
// - Strings are zero-terminated Shift_JIS (code page 932) byte strings, or
//   UTF-8 once SetTextEncoding(65001) asked for that. What the system names
//   beyond Shift_JIS (a folder "café" on the command line) reaches a
//   Shift_JIS program as 0xFD and four bytes the backend turns back into it;
//   to the program they are bytes like any others.
// - Paths accept both '\' and '/' as separators.
// - Unknown or deleted handles draw nothing, return -1 where a result is
//   asked, and never crash.
// - Colours are 0xRRGGBB; blend modes, play types, sound data types, mouse
//   bits and key codes are the named constants below.
// - A backend never writes to standard output: that belongs to the program.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using WindowHandle = void*;

// The game library's constants of the same names, which the engine hands
// over and a backend compares against.
enum DX_BLENDMODE : std::int32_t {
    DX_BLENDMODE_NOBLEND = 0,
    DX_BLENDMODE_ALPHA = 1,
    DX_BLENDMODE_ADD = 2,
};

enum DX_PLAYTYPE : std::int32_t {
    DX_PLAYTYPE_NORMAL = 0,  // blocks until done
    DX_PLAYTYPE_BACK = 1,    // plays in the background
    DX_PLAYTYPE_LOOP = 3,    // loops in the background
};

enum DX_SOUNDDATATYPE : std::int32_t {
    DX_SOUNDDATATYPE_MEMNOPRESS = 0,  // decoded into memory
    DX_SOUNDDATATYPE_FILE = 3,        // streamed from the file
};

// The bits of GetMouseInput.
enum MOUSE_INPUT : std::int32_t {
    MOUSE_INPUT_LEFT = 1,
    MOUSE_INPUT_RIGHT = 2,
    MOUSE_INPUT_MIDDLE = 4,
};

// A key by its PC keyboard scan code (set 1, a 0xE0-prefixed key at 0x80 +
// its code): the code CheckHitKey takes and GetHitKeyStateAll indexes by,
// the same key on every layout. Key::A is the key left of S.
enum class Key : std::uint8_t {
    Escape = 0x01,
    Num1 = 0x02, Num2 = 0x03, Num3 = 0x04, Num4 = 0x05, Num5 = 0x06,
    Num6 = 0x07, Num7 = 0x08, Num8 = 0x09, Num9 = 0x0A, Num0 = 0x0B,
    Minus = 0x0C, Equals = 0x0D, Backspace = 0x0E, Tab = 0x0F,
    Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16, I = 0x17, O = 0x18, P = 0x19,
    LeftBracket = 0x1A, RightBracket = 0x1B, Return = 0x1C, LeftControl = 0x1D,
    A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26,
    Semicolon = 0x27, Apostrophe = 0x28, Grave = 0x29, LeftShift = 0x2A, Backslash = 0x2B,
    Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32,
    Comma = 0x33, Period = 0x34, Slash = 0x35, RightShift = 0x36, KeypadMultiply = 0x37,
    LeftAlt = 0x38, Space = 0x39, CapsLock = 0x3A,
    F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41, F8 = 0x42, F9 = 0x43,
    F10 = 0x44, NumLock = 0x45, ScrollLock = 0x46,
    Keypad7 = 0x47, Keypad8 = 0x48, Keypad9 = 0x49, KeypadMinus = 0x4A,
    Keypad4 = 0x4B, Keypad5 = 0x4C, Keypad6 = 0x4D, KeypadPlus = 0x4E,
    Keypad1 = 0x4F, Keypad2 = 0x50, Keypad3 = 0x51, Keypad0 = 0x52, KeypadPeriod = 0x53,
    F11 = 0x57, F12 = 0x58,
    KeypadEnter = 0x9C, RightControl = 0x9D, KeypadDivide = 0xB5, PrintScreen = 0xB7, RightAlt = 0xB8,
    Pause = 0xC5, Home = 0xC7, Up = 0xC8, PageUp = 0xC9, Left = 0xCB, Right = 0xCD, End = 0xCF, Down = 0xD0,
    PageDown = 0xD1, Insert = 0xD2, Delete = 0xD3, LeftWindows = 0xDB, RightWindows = 0xDC, Application = 0xDD,
};

class Platform {
public:
    virtual ~Platform() = default;

    // --- Set-up, before DxLib_Init ---------------------------------------
    virtual int ChangeWindowMode(int windowed) = 0;
    // Also retitles a window that is already open.
    virtual int SetMainWindowText(const char* text) = 0;
    virtual int SetGraphMode(int width, int height, int colorBits, int refreshRate) = 0;
    // 1: write the backend's own start-up log to "Log.txt" in the working directory.
    virtual int SetOutApplicationLogValidFlag(int flag) = 0;
    // 0: a second copy started while one runs ends at once with status 0.
    virtual int SetDoubleStartValidFlag(int flag) = 0;
    // The code page of every string handed over from now on: 932 (Shift_JIS,
    // the default) or 65001 (UTF-8). Anything else is refused with -1.
    virtual int SetTextEncoding(int codePage) = 0;

    // --- Start and end ------------------------------------------------------
    // Opens the window; -1 when none can be opened.
    virtual int DxLib_Init() = 0;
    // Frees every handle, closes window and audio.
    virtual int DxLib_End() = 0;

    // --- Set-up, after DxLib_Init -----------------------------------------
    virtual int SetDXArchiveKeyString(const char* key) = 0;
    // -2: draw to the back buffer.
    virtual int SetDrawScreen(int screen) = 0;
    virtual int SetWaitVSyncFlag(int flag) = 0;
    virtual int SetAlwaysRunFlag(int flag) = 0;
    // 0: a close request only raises the flag GetWindowUserCloseFlag reports.
    virtual int SetWindowUserCloseEnableFlag(int flag) = 0;

    // --- Window -----------------------------------------------------------
    // Pumps events; 0, or -1 once the window is gone.
    virtual int ProcessMessage() = 0;
    // Pumps events as ProcessMessage does but acts on none: a close request
    // that would close the window, and the window's own keys (F11,
    // Alt+Enter), wait for the next ProcessMessage, which acts on them first.
    // Keys, the pointer and the close flag are noted as they come. For a look
    // while a frame is drawn; 0, or -1 when that ProcessMessage will find the
    // window gone.
    virtual int NoteMessages() = 0;
    // Non-zero once after a close request; a non-zero argument clears it.
    virtual int GetWindowUserCloseFlag(int stateResetFlag) = 0;
    // Non-zero while the window has the keyboard focus.
    virtual int GetWindowActiveFlag() = 0;

    // --- Clock ------------------------------------------------------------
    // Monotonic milliseconds.
    virtual int GetNowCount(int useRDTSC) = 0;
    virtual int WaitTimer(int milliseconds) = 0;

    // --- Drawing ----------------------------------------------------------
    // Clears the back buffer to black.
    virtual int ClearDrawScreen() = 0;
    // Shows the back buffer.
    virtual int ScreenFlip() = 0;
    // Multiplies red, green and blue of what is drawn next.
    virtual int SetDrawBright(int red, int green, int blue) = 0;
    // A DX_BLENDMODE; params outside 0-255 are clamped.
    virtual int SetDrawBlendMode(int blendMode, int blendParam) = 0;
    // Centred on (x, y), scaled, turned clockwise by angle radians, mirrored
    // left-right by turnFlag; transFlag 0 ignores the image's own alpha.
    virtual int DrawRotaGraph(int x, int y, double exRate, double angle, int graphHandle,
                              int transFlag, int turnFlag) = 0;
    // Filled: x1 <= x < x2, y1 <= y < y2; else that rectangle's outline.
    virtual int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) = 0;
    // Default 16.
    virtual int SetFontSize(int fontSize) = 0;
    // Top-left at (x, y).
    virtual int DrawString(int x, int y, const char* text, unsigned int color,
                           unsigned int edgeColor) = 0;
    // The width in pixels DrawString gives the text at that size; a size of 0
    // or less means the current one.
    virtual int GetDrawStringWidth(const char* text, int fontSize) = 0;

    // --- Images -----------------------------------------------------------
    virtual int LoadGraph(const char* fileName, int notUse3DFlag) = 0;
    // A handle on a rectangle of another image, sharing its pixels.
    virtual int DerivationGraph(int srcX, int srcY, int width, int height, int srcGraphHandle) = 0;
    // A derived handle never frees its source's pixels.
    virtual int DeleteGraph(int graphHandle, int logOutFlag) = 0;
    virtual int GetGraphSize(int graphHandle, int* width, int* height) = 0;

    // --- Sound ------------------------------------------------------------
    // At most bufferNum overlapping instances; -1 when missing or undecodable.
    virtual int LoadSoundMem(const char* fileName, int bufferNum, int unionHandle) = 0;
    // DX_SOUNDDATATYPE_FILE: later loads stream from their file;
    // DX_SOUNDDATATYPE_MEMNOPRESS: they decode into memory.
    virtual int SetCreateSoundDataType(int soundDataType) = 0;
    // Loop start, for DX_PLAYTYPE_LOOP.
    virtual int SetLoopPosSoundMem(int loopTime, int soundHandle) = 0;
    // A DX_PLAYTYPE: blocking, in the background or looping.
    virtual int PlaySoundMem(int soundHandle, int playType, int topPositionFlag) = 0;
    // Stops and frees.
    virtual int DeleteSoundMem(int soundHandle, int logOutFlag) = 0;
    // 0 (silent) to 255 (as loaded, the default); outside that it is clamped.
    // Kept with the sound: it holds for its later plays too.
    virtual int ChangeVolumeSoundMem(int volume, int soundHandle) = 0;
    // Holds a playing sound where it is; resuming goes on from there. A sound
    // that is not playing is left alone.
    virtual int PauseSoundMem(int soundHandle) = 0;
    virtual int ResumeSoundMem(int soundHandle) = 0;

    // --- Input ------------------------------------------------------------
    // A Key's code.
    virtual int CheckHitKey(int keyCode) = 0;
    // Every key at once: 256 bytes by Key code, non-zero while that key is down.
    virtual int GetHitKeyStateAll(char* keyStateBuf) = 0;
    // MOUSE_INPUT bits.
    virtual int GetMouseInput() = 0;
    // Window pixels.
    virtual int GetMousePoint(int* x, int* y) = 0;
    // Signed notches since the last call.
    virtual int GetMouseWheelRotVol(int counterReset) = 0;

    // --- Random -----------------------------------------------------------
    virtual int SRand(int seed) = 0;

    // --- Files ------------------------------------------------------------
    // Non-zero handle, 0 on failure.
    virtual int FileRead_open(const char* filePath, int async) = 0;
    // One line without "\n" or "\r\n", at most bufferSize - 1 bytes; the rest
    // of a longer line comes with the next call. Its length, -1 at the end.
    virtual int FileRead_gets(char* buffer, int bufferSize, int fileHandle) = 0;
    virtual int FileRead_eof(int fileHandle) = 0;
    // Bytes of the file read so far, the dropped line breaks included; -1
    // for an unknown handle.
    virtual std::int64_t FileRead_tell(int fileHandle) = 0;
    virtual int FileRead_close(int fileHandle) = 0;

    // --- Message box ------------------------------------------------------
    virtual WindowHandle GetActiveWindow() = 0;
    // OK button only; with no display, caption and text go to standard error.
    virtual int MessageBoxA(WindowHandle owner, const char* text, const char* caption,
                            unsigned int type) = 0;

    // --- Beyond the game library's own calls --------------------------------
    // Path of the running executable, or at least of its directory (ending
    // in a separator); empty when unknown.
    virtual std::string ExecutablePath() = 0;
    // The command line, argument 0 included, converted once from the
    // system's encoding (UTF-8 on Linux; the wide command line on Windows,
    // which the char arguments of main cannot always carry).
    virtual std::vector<std::string> CommandLine(int argc, const char* const* argv) = 0;
    // Text of the program as the system shows it on standard error.
    virtual std::string SystemText(const char* text) = 0;
    // High-resolution counter, to seed the program's own random generator.
    virtual std::uint64_t PerformanceCounter() = 0;
    // 1 while the sound plays (held by PauseSoundMem, or between two rounds
    // of a loop, too), 0 once it has ended or before it is played; -1 for an
    // unknown handle.
    virtual int SoundPlaying(int soundHandle) = 0;
    // The text typed since the last call, through the system's text input
    // (so the keyboard's layout and an input method decide the characters),
    // in the program's encoding, zero-terminated: whole characters, at most
    // bufferSize - 1 bytes; what does not fit comes with the next call.
    // Backspace, Return and the other keys that type no character are not
    // in it. Its length in bytes, -1 without room for the terminator.
    virtual int TypedText(char* buffer, int bufferSize) = 0;

    // Buffered binary files. Mode "rb" opens an existing regular file for
    // reading. Mode "wb" writes a file whole or not at all: what is written
    // replaces the file of that name only once it has been closed without a
    // failure, and until then (a crash, a full disk) an earlier file of the
    // name stays as it was. A missing directory is never made. Non-zero
    // handle; 0 on failure or for any other mode.
    virtual int FileStream_open(const char* filePath, const char* mode) = 0;
    // Bytes moved, fewer at the end of the file or when the disk takes no
    // more; -1 for an unknown handle, a handle of the other direction or a
    // negative size.
    virtual int FileStream_read(void* buffer, int size, int fileHandle) = 0;
    virtual int FileStream_write(const void* buffer, int size, int fileHandle) = 0;
    // -1 for an unknown handle, or when the written bytes could not be kept
    // (a short write before, or the file's last bytes now): then nothing of
    // them is left behind.
    virtual int FileStream_close(int fileHandle) = 0;
    // When the file was last written, as a count that changes when it is
    // written again (only compared, never shown); -1 when there is none.
    virtual std::int64_t FileModifiedTime(const char* filePath) = 0;
    // The names of the regular files in a folder, without the folder, in the
    // program's own encoding and sorted by their bytes; empty when the folder
    // cannot be read. For hints to a person ("did you mean ..."), so a file
    // that cannot be listed is merely not named.
    virtual std::vector<std::string> FolderFiles(const char* folderPath) = 0;
    // Bytes in a file opened for reading; -1 for any other handle.
    virtual std::int64_t FileStream_size(int fileHandle) = 0;
    // The file, as the system names it (its separators; in Shift_JIS like
    // every text here), and what went wrong with the last open, write or
    // close that failed; empty while none has.
    virtual std::string FileStream_error() = 0;
    // The folder `name` (a relative path, tx\replay say) below the user's
    // own data folder, as the system names it and with its separator at the
    // end: $XDG_DATA_HOME/NAME/, or ~/.local/share/NAME/ without it, on Linux;
    // %APPDATA%\NAME\ on Windows. It need not be there yet. Empty where
    // the system gives the user no such folder (a page).
    virtual std::string UserDataFolder(const char* name) = 0;
    // Makes the folder and whichever of its parents are missing: 0, or -1,
    // and FileStream_error says which and why.
    virtual int MakeFolder(const char* path) = 0;
    // 1 when a file can be made in the folder now (it is there, and the
    // program may write in it), else 0.
    virtual int FolderTakesFiles(const char* path) = 0;
    // For a spin on GetNowCount, between two of its readings: gives the
    // processor away until shortly before the last reading changes, or
    // returns at once when that is too close to sleep safely or has already
    // happened. It reads nothing on the caller's behalf, so a spin that calls
    // it still ends on its first reading past the deadline, only with far
    // fewer readings.
    virtual void SleepUntilNextCount() = 0;
    // The frame loop's wait has just ended: the frame drawn next belongs to
    // the slot that starts now. A backend may hold that frame's flip so that
    // pictures reach the screen at the same point of every slot; one without
    // a screen ignores it. A flip with no slot started since the last one
    // (fast-forward, a scene's own) is never held.
    virtual void FrameSlotStarted() = 0;
};

// The backend every free function of DxLib.h forwards to. Owned by the caller.
void install(Platform* backend);
namespace detail {
extern Platform* installed;
}
// Inline: every draw call of a frame passes through here.
inline Platform& current() { return *detail::installed; }

}  // namespace platform
