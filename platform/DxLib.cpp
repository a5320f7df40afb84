/*
 * Passes each call to the same-named method of the backend that platform::current() returns,
 * arguments unchanged and in order, and hands its result back. Nothing is checked or kept here:
 * state the calls share, such as handles or the text encoding, is the backend's. The pointer is
 * read afresh on each call, so right after platform::install calls reach the new backend, which
 * need not know handles the earlier one gave out. Default arguments stand in the header alone,
 * since C++ forbids repeating them here, and the calls defined inline there must not be defined
 * here again.
 */
#include "platform/DxLib.h"

namespace tx {

int ChangeWindowMode(int windowed) { return platform::current().ChangeWindowMode(windowed); }
int SetMainWindowText(const char* text) { return platform::current().SetMainWindowText(text); }
int SetGraphMode(int width, int height, int colorBits, int refreshRate) { return platform::current().SetGraphMode(width, height, colorBits, refreshRate); }
int SetOutApplicationLogValidFlag(int flag) { return platform::current().SetOutApplicationLogValidFlag(flag); }
int SetDoubleStartValidFlag(int flag) { return platform::current().SetDoubleStartValidFlag(flag); }
// Governs only strings handed over afterwards, so it has to come before the first title, file name
// or text that is not in Shift_JIS.
int SetTextEncoding(int codePage) { return platform::current().SetTextEncoding(codePage); }
int DxLib_Init() { return platform::current().DxLib_Init(); }
int DxLib_End() { return platform::current().DxLib_End(); }
int SetDXArchiveKeyString(const char* key) { return platform::current().SetDXArchiveKeyString(key); }
int SetDrawScreen(int screen) { return platform::current().SetDrawScreen(screen); }
int SetWaitVSyncFlag(int flag) { return platform::current().SetWaitVSyncFlag(flag); }
int SetAlwaysRunFlag(int flag) { return platform::current().SetAlwaysRunFlag(flag); }
int SetWindowUserCloseEnableFlag(int flag) { return platform::current().SetWindowUserCloseEnableFlag(flag); }
// Gives 0 while the window lives and -1 once it is gone, so used as a condition it is true when
// the loop must stop.
int ProcessMessage() { return platform::current().ProcessMessage(); }
int NoteMessages() { return platform::current().NoteMessages(); }
int GetWindowUserCloseFlag(int stateResetFlag) { return platform::current().GetWindowUserCloseFlag(stateResetFlag); }
int GetWindowActiveFlag() { return platform::current().GetWindowActiveFlag(); }
int WaitTimer(int milliseconds) { return platform::current().WaitTimer(milliseconds); }
int ClearDrawScreen() { return platform::current().ClearDrawScreen(); }
int ScreenFlip() { return platform::current().ScreenFlip(); }
int GetDrawStringWidth(const char* text, int fontSize) { return platform::current().GetDrawStringWidth(text, fontSize); }
int LoadGraph(const char* fileName, int notUse3DFlag) { return platform::current().LoadGraph(fileName, notUse3DFlag); }
int DerivationGraph(int srcX, int srcY, int width, int height, int srcGraphHandle) { return platform::current().DerivationGraph(srcX, srcY, width, height, srcGraphHandle); }
int DeleteGraph(int graphHandle, int logOutFlag) { return platform::current().DeleteGraph(graphHandle, logOutFlag); }
int GetGraphSize(int graphHandle, int* width, int* height) { return platform::current().GetGraphSize(graphHandle, width, height); }
// Failure is -1 here but 0 from FileRead_open and FileStream_open, so one shared test for a bad
// handle does not fit both.
int LoadSoundMem(const char* fileName, int bufferNum, int unionHandle) { return platform::current().LoadSoundMem(fileName, bufferNum, unionHandle); }
int SetCreateSoundDataType(int soundDataType) { return platform::current().SetCreateSoundDataType(soundDataType); }
int SetLoopPosSoundMem(int loopTime, int soundHandle) { return platform::current().SetLoopPosSoundMem(loopTime, soundHandle); }
// With playType 0 this returns only after the sound has ended, which stalls a frame loop; 1 and 3
// return while it plays.
int PlaySoundMem(int soundHandle, int playType, int topPositionFlag) { return platform::current().PlaySoundMem(soundHandle, playType, topPositionFlag); }
int DeleteSoundMem(int soundHandle, int logOutFlag) { return platform::current().DeleteSoundMem(soundHandle, logOutFlag); }
int ChangeVolumeSoundMem(int volume, int soundHandle) { return platform::current().ChangeVolumeSoundMem(volume, soundHandle); }
int PauseSoundMem(int soundHandle) { return platform::current().PauseSoundMem(soundHandle); }
int ResumeSoundMem(int soundHandle) { return platform::current().ResumeSoundMem(soundHandle); }
int CheckHitKey(int keyCode) { return platform::current().CheckHitKey(keyCode); }
// No size is passed, so the caller's buffer must hold all 256 bytes; Key::Up, for instance, is
// found at index 0xC8, which is 200.
int GetHitKeyStateAll(char* keyStateBuf) { return platform::current().GetHitKeyStateAll(keyStateBuf); }
// Left and middle held together give 1 + 4 = 5, so test a button with & rather than ==.
int GetMouseInput() { return platform::current().GetMouseInput(); }
int GetMousePoint(int* x, int* y) { return platform::current().GetMousePoint(x, y); }
int GetMouseWheelRotVol(int counterReset) { return platform::current().GetMouseWheelRotVol(counterReset); }
int SRand(int seed) { return platform::current().SRand(seed); }
int FileRead_open(const char* filePath, int async) { return platform::current().FileRead_open(filePath, async); }
// With bufferSize 4 the line "abcdef" arrives as "abc" and then "def", each returning 3. An empty
// line returns 0, so a reading loop must stop on -1, not on 0.
int FileRead_gets(char* buffer, int bufferSize, int fileHandle) { return platform::current().FileRead_gets(buffer, bufferSize, fileHandle); }
int FileRead_eof(int fileHandle) { return platform::current().FileRead_eof(fileHandle); }
// Reading the line "ab\r\n" returns a length of 2 but moves this count by 4, so adding up lengths
// does not give the position.
std::int64_t FileRead_tell(int fileHandle) { return platform::current().FileRead_tell(fileHandle); }
int FileRead_close(int fileHandle) { return platform::current().FileRead_close(fileHandle); }
platform::WindowHandle GetActiveWindow() { return platform::current().GetActiveWindow(); }
int MessageBoxA(platform::WindowHandle owner, const char* text, const char* caption, unsigned int type) { return platform::current().MessageBoxA(owner, text, caption, type); }
int FileStream_open(const char* filePath, const char* mode) { return platform::current().FileStream_open(filePath, mode); }
int FileStream_read(void* buffer, int size, int fileHandle) { return platform::current().FileStream_read(buffer, size, fileHandle); }
int FileStream_write(const void* buffer, int size, int fileHandle) { return platform::current().FileStream_write(buffer, size, fileHandle); }
// After writing, this result decides whether the file was saved: the old file is replaced only
// here, and the last bytes can still fail although each write reported its full size.
int FileStream_close(int fileHandle) { return platform::current().FileStream_close(fileHandle); }
std::int64_t FileModifiedTime(const char* filePath) { return platform::current().FileModifiedTime(filePath); }
std::vector<std::string> FolderFiles(const char* folderPath) { return platform::current().FolderFiles(folderPath); }
std::int64_t FileStream_size(int fileHandle) { return platform::current().FileStream_size(fileHandle); }
// Ask right after the failure, since a later failed open, write or close takes its place.
std::string FileStream_error() { return platform::current().FileStream_error(); }
// The -1 for an unknown handle also counts as true, so compare with 1.
int SoundPlaying(int soundHandle) { return platform::current().SoundPlaying(soundHandle); }
int TypedText(char* buffer, int bufferSize) { return platform::current().TypedText(buffer, bufferSize); }
std::string UserDataFolder(const char* name) { return platform::current().UserDataFolder(name); }
int MakeFolder(const char* path) { return platform::current().MakeFolder(path); }
int FolderTakesFiles(const char* path) { return platform::current().FolderTakesFiles(path); }

}  // namespace tx
