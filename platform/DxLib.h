#pragma once
// The game library's calls as free functions, forwarding to the installed
// backend (Platform.h), so that engine code reads like code written for it.
// They live in the engine's namespace, beside rather than among the names of
// <windows.h> (GetActiveWindow, MessageBoxA): a game names them tx::LoadGraph,
// or writes `using namespace tx;` once to call them as they are.

#include "platform/Platform.h"

namespace tx {

int ChangeWindowMode(int windowed);
int SetMainWindowText(const char* text);
int SetGraphMode(int width, int height, int colorBits, int refreshRate);
int SetOutApplicationLogValidFlag(int flag);
int SetDoubleStartValidFlag(int flag);
int SetTextEncoding(int codePage);
int DxLib_Init();
int DxLib_End();
int SetDXArchiveKeyString(const char* key);
int SetDrawScreen(int screen);
int SetWaitVSyncFlag(int flag);
int SetAlwaysRunFlag(int flag);
int SetWindowUserCloseEnableFlag(int flag);
int ProcessMessage();
int NoteMessages();
int GetWindowUserCloseFlag(int stateResetFlag = 0);
int GetWindowActiveFlag();
// Inline: the wait reads the clock, and every draw record makes these calls.
inline int GetNowCount(int useRDTSC = 0) { return platform::current().GetNowCount(useRDTSC); }
// Until just before the clock's next millisecond: the wait's pause between readings.
inline void SleepUntilNextCount() { platform::current().SleepUntilNextCount(); }
int WaitTimer(int milliseconds);
// The wait has ended: a slot starts, and its flip may be held to an even point in it.
inline void FrameSlotStarted() { platform::current().FrameSlotStarted(); }
int ClearDrawScreen();
int ScreenFlip();
inline int SetDrawBright(int red, int green, int blue) { return platform::current().SetDrawBright(red, green, blue); }
inline int SetDrawBlendMode(int blendMode, int blendParam) { return platform::current().SetDrawBlendMode(blendMode, blendParam); }
inline int DrawRotaGraph(int x, int y, double exRate, double angle, int graphHandle, int transFlag, int turnFlag) { return platform::current().DrawRotaGraph(x, y, exRate, angle, graphHandle, transFlag, turnFlag); }
inline int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) { return platform::current().DrawBox(x1, y1, x2, y2, color, fillFlag); }
inline int SetFontSize(int fontSize) { return platform::current().SetFontSize(fontSize); }
inline int DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor = 0) { return platform::current().DrawString(x, y, text, color, edgeColor); }
int GetDrawStringWidth(const char* text, int fontSize);
int LoadGraph(const char* fileName, int notUse3DFlag = 0);
int DerivationGraph(int srcX, int srcY, int width, int height, int srcGraphHandle);
int DeleteGraph(int graphHandle, int logOutFlag = 0);
int GetGraphSize(int graphHandle, int* width, int* height);
int LoadSoundMem(const char* fileName, int bufferNum = 3, int unionHandle = -1);
int SetCreateSoundDataType(int soundDataType);
int SetLoopPosSoundMem(int loopTime, int soundHandle);
int PlaySoundMem(int soundHandle, int playType, int topPositionFlag = 1);
int DeleteSoundMem(int soundHandle, int logOutFlag = 0);
int ChangeVolumeSoundMem(int volume, int soundHandle);
int PauseSoundMem(int soundHandle);
int ResumeSoundMem(int soundHandle);
int CheckHitKey(int keyCode);
int GetHitKeyStateAll(char* keyStateBuf);
int GetMouseInput();
int GetMousePoint(int* x, int* y);
int GetMouseWheelRotVol(int counterReset = 1);
int SRand(int seed);
int FileRead_open(const char* filePath, int async = 0);
int FileRead_gets(char* buffer, int bufferSize, int fileHandle);
int FileRead_eof(int fileHandle);
std::int64_t FileRead_tell(int fileHandle);
int FileRead_close(int fileHandle);
platform::WindowHandle GetActiveWindow();
int MessageBoxA(platform::WindowHandle owner, const char* text, const char* caption, unsigned int type = 0);
int FileStream_open(const char* filePath, const char* mode);
int FileStream_read(void* buffer, int size, int fileHandle);
int FileStream_write(const void* buffer, int size, int fileHandle);
int FileStream_close(int fileHandle);
std::int64_t FileModifiedTime(const char* filePath);
std::vector<std::string> FolderFiles(const char* folderPath);
std::int64_t FileStream_size(int fileHandle);
std::string FileStream_error();
int SoundPlaying(int soundHandle);
int TypedText(char* buffer, int bufferSize);
std::string UserDataFolder(const char* name);
int MakeFolder(const char* path);
int FolderTakesFiles(const char* path);

}  // namespace tx
