/*
 * Stands in for the real platform in tests by answering each call from plain data the test sets
 * up, while nearly every call leaves a line of text in `calls`. Images, sounds, text files and
 * streams live in maps and sets keyed by handles drawn from one shared counter, so no number is
 * given out twice and a handle of one kind is unknown to the others. Loading or opening adds an
 * entry, later calls look it up, and deleting or closing removes it. Drawing calls copy the
 * current blend, brightness and font state into their records, so the order of state and draw
 * calls shows in them. The clock moves only through readings, waits and the test's own hooks.
 */
#include "tests/support/FakePlatform.h"

#include "platform/TextBytes.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace fake {

// Formats like printf into a fixed buffer, so a recorded call holds at most 1023 characters and a
// longer one is cut. The check comes before any formatting, so that with recordCalls off nothing
// is added to `calls` and no string is allocated.
void FakePlatform::record(const char* format, ...) {
    if (!recordCalls) return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    calls.emplace_back(buffer);
}

// Compares text only, so the prefix decides how much is matched: "SetDraw" counts SetDrawScreen
// and SetDrawBright alike, while "DrawBox(1," picks boxes whose first argument is 1. substr
// shortens itself on calls shorter than the prefix, and an empty prefix matches them all.
int FakePlatform::count(std::string_view prefix) const {
    int n = 0;
    for (const auto& c : calls)
        if (std::string_view(c).substr(0, prefix.size()) == prefix) ++n;
    return n;
}

// Returns copies in call order, so the result stays valid after clearRecords.
std::vector<std::string> FakePlatform::callsStartingWith(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (std::string_view(c).substr(0, prefix.size()) == prefix) out.push_back(c);
    return out;
}

// A negative `from` starts at 0, so the -1 of an earlier failed search can be passed in, but it
// then searches from the beginning. A `from` past the end gives -1.
int FakePlatform::indexOf(std::string_view prefix, int from) const {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(calls.size()); ++i)
        if (std::string_view(calls[static_cast<std::size_t>(i)]).substr(0, prefix.size()) == prefix) return i;
    return -1;
}

// Forgets what happened, not the state it led to: live handles, draw state, volumes, loop
// positions, seeds and the clock stay. A draw after this call is therefore still recorded with the
// blend mode set before it.
void FakePlatform::clearRecords() {
    calls.clear();
    graphDraws.clear();
    boxDraws.clear();
    textDraws.clear();
    played.clear();
    deletedSounds.clear();
    deletedGraphs.clear();
    flips = 0;
}

// Lets a test look up a size without adding to `calls`, unlike GetGraphSize. An unknown or deleted
// handle gives -1 for both sides.
std::pair<int, int> FakePlatform::graphSize(int handle) const {
    auto it = graphs_.find(handle);
    return it == graphs_.end() ? std::pair<int, int>{-1, -1} : it->second;
}

int FakePlatform::ChangeWindowMode(int windowed) {
    record("ChangeWindowMode(%d)", windowed);
    return 0;
}
int FakePlatform::SetMainWindowText(const char* text) {
    record("SetMainWindowText(%s)", text);
    windowTitle = text;
    return 0;
}
int FakePlatform::SetGraphMode(int width, int height, int colorBits, int refreshRate) {
    record("SetGraphMode(%d,%d,%d,%d)", width, height, colorBits, refreshRate);
    return 0;
}
int FakePlatform::SetOutApplicationLogValidFlag(int flag) {
    record("SetOutApplicationLogValidFlag(%d)", flag);
    return 0;
}
int FakePlatform::SetDoubleStartValidFlag(int flag) {
    record("SetDoubleStartValidFlag(%d)", flag);
    return 0;
}
// Takes only 932 (Shift_JIS) and 65001 (UTF-8). A refused code page is still recorded, but the one
// in force stays, and TypedText goes on splitting characters by it.
int FakePlatform::SetTextEncoding(int codePage) {
    record("SetTextEncoding(%d)", codePage);
    if (codePage != 932 && codePage != 65001) return -1;
    textEncoding = codePage;
    return 0;
}
int FakePlatform::DxLib_Init() {
    record("DxLib_Init()");
    return initResult;
}
int FakePlatform::DxLib_End() {
    record("DxLib_End()");
    return 0;
}
int FakePlatform::SetDXArchiveKeyString(const char* key) {
    record("SetDXArchiveKeyString(%s)", key);
    return 0;
}
int FakePlatform::SetDrawScreen(int screen) {
    record("SetDrawScreen(%d)", screen);
    return 0;
}
int FakePlatform::SetWaitVSyncFlag(int flag) {
    record("SetWaitVSyncFlag(%d)", flag);
    return 0;
}
int FakePlatform::SetAlwaysRunFlag(int flag) {
    record("SetAlwaysRunFlag(%d)", flag);
    return 0;
}
int FakePlatform::SetWindowUserCloseEnableFlag(int flag) {
    record("SetWindowUserCloseEnableFlag(%d)", flag);
    return 0;
}
// The hook runs before the result is read, so a hook that changes processMessageResult affects
// this very call.
int FakePlatform::ProcessMessage() {
    record("ProcessMessage()");
    if (onProcessMessage) onProcessMessage();
    return processMessageResult;
}
int FakePlatform::NoteMessages() {
    record("NoteMessages()");
    if (onNoteMessages) onNoteMessages();
    return processMessageResult;
}
// The answer is taken before the reset, so a request is reported once with a nonzero flag and
// again and again with 0.
int FakePlatform::GetWindowUserCloseFlag(int stateResetFlag) {
    record("GetWindowUserCloseFlag(%d)", stateResetFlag);
    const int result = closeRequested ? 1 : 0;
    if (stateResetFlag) closeRequested = false;
    return result;
}
int FakePlatform::GetWindowActiveFlag() {
    record("GetWindowActiveFlag()");
    return active ? 1 : 0;
}
int FakePlatform::GetNowCount(int useRDTSC) {
    record("GetNowCount(%d)", useRDTSC);
    if (clock) return clock();
    // The reading is taken before the step: from 1000 with a step of 1, calls give 1000, 1001,
    // 1002. The sum is unsigned, so the clock wraps round at 32 bits instead of overflowing, and a
    // negative step moves it back.
    const std::uint32_t reading = now;
    now += static_cast<std::uint32_t>(clockStep);
    return static_cast<int>(reading);
}
int FakePlatform::WaitTimer(int milliseconds) {
    record("WaitTimer(%d)", milliseconds);
    // Zero and negative waits leave the clock alone. It moves before onWait runs, so the hook sees
    // the time after the wait.
    if (milliseconds > 0) now += static_cast<std::uint32_t>(milliseconds);
    if (onWait) onWait(milliseconds);
    return 0;
}
int FakePlatform::ClearDrawScreen() {
    record("ClearDrawScreen()");
    return 0;
}
int FakePlatform::ScreenFlip() {
    record("ScreenFlip()");
    ++flips;
    return 0;
}
int FakePlatform::SetDrawBright(int red, int green, int blue) {
    record("SetDrawBright(%d,%d,%d)", red, green, blue);
    // Only red is kept as the brightness in force; green and blue show in the recorded call alone.
    state.bright = red;
    return 0;
}
int FakePlatform::SetDrawBlendMode(int blendMode, int blendParam) {
    record("SetDrawBlendMode(%d,%d)", blendMode, blendParam);
    state.blendMode = blendMode;
    state.blendParam = blendParam;
    return 0;
}
// A draw with a dead handle is recorded like any other and then answered with -1, so a test can
// see the attempt. `state` is copied, and later state changes leave the record as it is.
int FakePlatform::DrawRotaGraph(int x, int y, double exRate, double angle, int graphHandle, int transFlag,
                                int turnFlag) {
    record("DrawRotaGraph(%d,%d,%g,%g,%d,%d,%d)", x, y, exRate, angle, graphHandle, transFlag, turnFlag);
    if (recordCalls) graphDraws.push_back({x, y, exRate, angle, graphHandle, transFlag, turnFlag, state});
    return graphs_.count(graphHandle) ? 0 : -1;
}
int FakePlatform::DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) {
    record("DrawBox(%d,%d,%d,%d,%u,%d)", x1, y1, x2, y2, color, fillFlag);
    if (recordCalls) boxDraws.push_back({x1, y1, x2, y2, color, fillFlag, state});
    return 0;
}
int FakePlatform::SetFontSize(int fontSize) {
    record("SetFontSize(%d)", fontSize);
    state.fontSize = fontSize;
    return 0;
}
int FakePlatform::DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor) {
    record("DrawString(%d,%d,%s,%u,%u)", x, y, text, color, edgeColor);
    // The text is copied into a std::string, so the record outlives the caller's buffer.
    if (recordCalls) textDraws.push_back({x, y, text, color, edgeColor, state});
    return 0;
}
int FakePlatform::GetDrawStringWidth(const char* text, int fontSize) {
    // Null returns before record, which would otherwise hand a null pointer to %s.
    if (!text) return -1;
    record("GetDrawStringWidth(%s,%d)", text, fontSize);
    // A size of 0 or less means the size last set by SetFontSize. The product is formed before
    // halving: three bytes at size 15 give 45 / 2 = 22.
    const int size = fontSize > 0 ? fontSize : state.fontSize;
    return static_cast<int>(std::strlen(text)) * size / 2;
}
// Finds an image only by the exact path string, with no change of case or separators. Each
// successful load makes a new handle, so loading one file twice gives two images that must be
// deleted separately.
int FakePlatform::LoadGraph(const char* fileName, int notUse3DFlag) {
    record("LoadGraph(%s,%d)", fileName, notUse3DFlag);
    auto it = imageFiles.find(fileName);
    if (it == imageFiles.end()) return -1;
    const int handle = nextHandle_++;
    graphs_[handle] = it->second;
    return handle;
}
int FakePlatform::DerivationGraph(int srcX, int srcY, int width, int height, int srcGraphHandle) {
    record("DerivationGraph(%d,%d,%d,%d,%d)", srcX, srcY, width, height, srcGraphHandle);
    if (!graphs_.count(srcGraphHandle)) return -1;
    const int handle = nextHandle_++;
    // The new image has its own entry with the requested size, so it outlives its source. The
    // rectangle is not compared with the source's size.
    graphs_[handle] = {width, height};
    return handle;
}
int FakePlatform::DeleteGraph(int graphHandle, int logOutFlag) {
    record("DeleteGraph(%d,%d)", graphHandle, logOutFlag);
    // Noted before the lookup, so a second delete of one handle appears twice in deletedGraphs,
    // though it returns -1.
    deletedGraphs.push_back(graphHandle);
    return graphs_.erase(graphHandle) ? 0 : -1;
}
int FakePlatform::GetGraphSize(int graphHandle, int* width, int* height) {
    record("GetGraphSize(%d)", graphHandle);
    auto it = graphs_.find(graphHandle);
    // On an unknown handle the two outputs are left untouched.
    if (it == graphs_.end()) return -1;
    *width = it->second.first;
    *height = it->second.second;
    return 0;
}
int FakePlatform::LoadSoundMem(const char* fileName, int bufferNum, int unionHandle) {
    record("LoadSoundMem(%s,%d,%d)", fileName, bufferNum, unionHandle);
    if (!soundFiles.count(fileName)) return -1;
    const int handle = nextHandle_++;
    sounds_.insert(handle);
    return handle;
}
int FakePlatform::SetCreateSoundDataType(int type) {
    record("SetCreateSoundDataType(%d)", type);
    soundDataType = type;
    return 0;
}
int FakePlatform::SetLoopPosSoundMem(int loopTime, int soundHandle) {
    record("SetLoopPosSoundMem(%d,%d)", loopTime, soundHandle);
    if (!sounds_.count(soundHandle)) return -1;
    loopPositions[soundHandle] = loopTime;
    return 0;
}
int FakePlatform::PlaySoundMem(int soundHandle, int playType, int topPositionFlag) {
    record("PlaySoundMem(%d,%d,%d)", soundHandle, playType, topPositionFlag);
    // Every attempt is listed, even one with an unknown handle, which then returns -1 and does not
    // count as started.
    played.push_back(soundHandle);
    if (!sounds_.count(soundHandle)) return -1;
    started_.insert(soundHandle);
    // Playing again takes back the test's word that the sound has ended, so SoundPlaying answers 1
    // once more.
    ended.erase(soundHandle);
    return 0;
}
int FakePlatform::DeleteSoundMem(int soundHandle, int logOutFlag) {
    record("DeleteSoundMem(%d,%d)", soundHandle, logOutFlag);
    deletedSounds.push_back(soundHandle);
    // The handle stays in started_, which does no harm to SoundPlaying: it looks in sounds_ first,
    // and the number is not given out again.
    return sounds_.erase(soundHandle) ? 0 : -1;
}
int FakePlatform::ChangeVolumeSoundMem(int volume, int soundHandle) {
    record("ChangeVolumeSoundMem(%d,%d)", volume, soundHandle);
    if (!sounds_.count(soundHandle)) return -1;
    // The stored volume is held to 0..255 while the recorded call keeps the argument as given: 300
    // is recorded as 300 and stored as 255.
    volumes[soundHandle] = std::clamp(volume, 0, 255);
    return 0;
}
int FakePlatform::PauseSoundMem(int soundHandle) {
    record("PauseSoundMem(%d)", soundHandle);
    if (!sounds_.count(soundHandle)) return -1;
    paused.insert(soundHandle);
    return 0;
}
int FakePlatform::ResumeSoundMem(int soundHandle) {
    record("ResumeSoundMem(%d)", soundHandle);
    if (!sounds_.count(soundHandle)) return -1;
    paused.erase(soundHandle);
    return 0;
}
int FakePlatform::CheckHitKey(int keyCode) {
    record("CheckHitKey(%d)", keyCode);
    return keysDown.count(keyCode) ? 1 : 0;
}
int FakePlatform::GetHitKeyStateAll(char* keyStateBuf) {
    record("GetHitKeyStateAll()");
    // Writes 256 bytes, so the caller's buffer must hold at least that many.
    for (int code = 0; code < 256; ++code) keyStateBuf[code] = keysDown.count(code) ? 1 : 0;
    return 0;
}
int FakePlatform::GetMouseInput() {
    record("GetMouseInput()");
    return mouseButtons;
}
int FakePlatform::GetMousePoint(int* x, int* y) {
    record("GetMousePoint()");
    *x = mouseX;
    *y = mouseY;
    return 0;
}
int FakePlatform::GetMouseWheelRotVol(int counterReset) {
    record("GetMouseWheelRotVol(%d)", counterReset);
    const int notches = wheel;
    // The notches stay for the next call unless a reset is asked for.
    if (counterReset) wheel = 0;
    return notches;
}
int FakePlatform::SRand(int seed) {
    record("SRand(%d)", seed);
    // Kept as unsigned, so a seed of -1 is listed as 4294967295.
    seeds.push_back(static_cast<unsigned>(seed));
    return 0;
}
int FakePlatform::FileRead_open(const char* filePath, int async) {
    record("FileRead_open(%s,%d)", filePath, async);
    auto it = textFiles.find(filePath);
    const auto endless = endlessFiles.find(filePath);
    // An endless file wins over a text file of the same path. One without content is passed over
    // here, because OpenFile::at takes the position modulo the content's size, and that must not
    // be 0.
    if (endless != endlessFiles.end() && !endless->second.empty()) {
        const int handle = nextHandle_++;
        files_[handle] = {endless->second, 0, true};
        return handle;
    }
    // Failure is 0 here, not the -1 that the image and sound loaders return.
    if (it == textFiles.end()) return 0;
    const int handle = nextHandle_++;
    // The content is copied, so changing textFiles afterwards does not affect a file already open.
    files_[handle] = {it->second, 0};
    return handle;
}
// Reads one line without its line end and returns its length; 0 is an empty line, -1 the end or a
// bad handle. With "ab\r\ncd" and a buffer of 10 it copies a, b and \r, steps over \n, drops \r
// and returns 2, leaving the position at 4. With a buffer of 3 it also returns "ab", but the line
// end is still to come, so the next call returns 0.
int FakePlatform::FileRead_gets(char* buffer, int bufferSize, int fileHandle) {
    record("FileRead_gets(%d,%d)", bufferSize, fileHandle);
    auto it = files_.find(fileHandle);
    if (it == files_.end() || bufferSize < 1) return -1;
    OpenFile& f = it->second;
    if (f.ended()) return -1;
    std::size_t n = 0;
    while (!f.ended() && f.at(f.pos) != '\n' && n + 1 < static_cast<std::size_t>(bufferSize))
        buffer[n++] = f.at(f.pos++);
    if (!f.ended() && f.at(f.pos) == '\n') ++f.pos;
    if (n > 0 && buffer[n - 1] == '\r') --n;
    buffer[n] = '\0';
    return static_cast<int>(n);
}
int FakePlatform::FileRead_eof(int fileHandle) {
    record("FileRead_eof(%d)", fileHandle);
    auto it = files_.find(fileHandle);
    // An unknown handle counts as ended, so a loop that reads until the end also stops after a
    // failed open.
    return it == files_.end() || it->second.ended() ? 1 : 0;
}
std::int64_t FakePlatform::FileRead_tell(int fileHandle) {
    record("FileRead_tell(%d)", fileHandle);
    auto it = files_.find(fileHandle);
    return it == files_.end() ? -1 : static_cast<std::int64_t>(it->second.pos);
}
int FakePlatform::FileRead_close(int fileHandle) {
    record("FileRead_close(%d)", fileHandle);
    return files_.erase(fileHandle) ? 0 : -1;
}
platform::WindowHandle FakePlatform::GetActiveWindow() {
    record("GetActiveWindow()");
    return activeWindow;
}
int FakePlatform::MessageBoxA(platform::WindowHandle owner, const char* text, const char* caption,
                              unsigned int type) {
    // Not %p: each C library prints pointers its own way.
    char window[32] = "null";
    if (owner)
        std::snprintf(window, sizeof window, "0x%llx",
                      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(owner)));
    record("MessageBoxA(%s,%s,%s,%u)", window, text, caption, type);
    // 1 is the Windows answer for the OK button.
    return 1;
}
std::string FakePlatform::ExecutablePath() {
    record("ExecutablePath()");
    return exePath;
}
// Neither conversion is recorded: they are no calls on the platform's state.
std::vector<std::string> FakePlatform::CommandLine(int argc, const char* const* argv) {
    if (!commandLine.empty()) return commandLine;
    std::vector<std::string> out;
    // Stops at a null entry even when argc promises more, and gives an empty list for a null argv.
    for (int i = 0; argv && i < argc && argv[i]; ++i) out.emplace_back(argv[i]);
    return out;
}
std::string FakePlatform::SystemText(const char* text) {
    return systemTextMark + (text ? text : "");
}
std::uint64_t FakePlatform::PerformanceCounter() {
    record("PerformanceCounter()");
    return performanceCounter;
}
int FakePlatform::SoundPlaying(int soundHandle) {
    record("SoundPlaying(%d)", soundHandle);
    // A deleted handle gives -1, not 0. Pausing plays no part: a paused sound still counts as
    // playing.
    if (!sounds_.count(soundHandle)) return -1;
    return started_.count(soundHandle) && !ended.count(soundHandle) ? 1 : 0;
}
// Hands out as many whole characters as fit beside the final zero and removes them from `typing`.
// With a buffer of 4 and a one-byte character followed by two of two bytes, it takes 1 + 2 = 3
// bytes and leaves the last character for the next call.
int FakePlatform::TypedText(char* buffer, int bufferSize) {
    record("TypedText(%d)", bufferSize);
    if (!buffer || bufferSize < 1) return -1;
    std::size_t taken = 0;
    while (taken < typing.size()) {
        const auto first = static_cast<unsigned char>(typing[taken]);
        std::size_t length = 1;
        if (textEncoding == 65001)
            length = std::max<std::size_t>(platform::text::utf8Length(first), 1);
        else if (platform::text::sjisTakesTwo(first))
            length = 2;
        // Stops also at a character whose later bytes are not in `typing` yet; it waits there
        // until the test adds them.
        if (taken + length > static_cast<std::size_t>(bufferSize - 1) || taken + length > typing.size()) break;
        taken += length;
    }
    typing.copy(buffer, taken);
    buffer[taken] = '\0';
    typing.erase(0, taken);
    return static_cast<int>(taken);
}

// Knows only "rb" and "wb"; another mode returns 0 and leaves the error text as it was. Opening
// for writing does not touch binaryFiles, so the old content can still be read until the close.
int FakePlatform::FileStream_open(const char* filePath, const char* mode) {
    record("FileStream_open(%s,%s)", filePath, mode);
    const std::string path = filePath;
    const std::string how = mode;
    if (how == "rb") {
        if (!binaryFiles.count(path) && !endlessFiles.count(path)) {
            streamError_ = path + ": unreadable: No such file or directory";
            return 0;
        }
    } else if (how == "wb") {
        const std::size_t sep = path.find_last_of("\\/");
        // The directory is looked up with its trailing separator, so "C:\\d\\" must be in
        // `directories` for "C:\\d\\f.txt" to open. "C:\\d" alone does not match.
        if (sep != std::string::npos && !directories.count(path.substr(0, sep + 1))) {
            streamError_ = path + ": cannot write: No such file or directory";
            return 0;
        }
        if (sep != std::string::npos && readOnlyDirectories.count(path.substr(0, sep + 1))) {
            streamError_ = path + ": cannot write: Permission denied";
            return 0;
        }
    } else {
        return 0;
    }
    const int handle = nextHandle_++;
    streams_[handle] = {path, how == "wb", 0, {}, false};
    return handle;
}
int FakePlatform::FileStream_read(void* buffer, int size, int fileHandle) {
    record("FileStream_read(%d,%d)", size, fileHandle);
    auto it = streams_.find(fileHandle);
    if (it == streams_.end() || it->second.writing || size < 0) return -1;
    // The position keeps growing and wraps by modulo: with content "abc", a read of 5 gives
    // "abcab" and the next one starts at c.
    if (const auto endless = endlessFiles.find(it->second.path); endless != endlessFiles.end()) {
        const std::string& content = endless->second;
        for (int i = 0; i < size && !content.empty(); ++i)
            static_cast<char*>(buffer)[i] = content[it->second.pos++ % content.size()];
        return content.empty() ? 0 : size;
    }
    const std::string& content = binaryFiles[it->second.path];
    // The content is looked up by path at each read and may have been replaced by a shorter one
    // since the last. Limiting the position first keeps the subtraction below from wrapping round.
    const std::size_t at = std::min(it->second.pos, content.size());
    const std::size_t n = std::min(static_cast<std::size_t>(size), content.size() - at);
    if (n > 0) std::memcpy(buffer, content.data() + at, n);
    it->second.pos = at + n;
    return static_cast<int>(n);
}
int FakePlatform::FileStream_write(const void* buffer, int size, int fileHandle) {
    record("FileStream_write(%d,%d)", size, fileHandle);
    auto it = streams_.find(fileHandle);
    if (it == streams_.end() || !it->second.writing || size < 0) return -1;
    // All streams draw on the same diskRoom. With 10 bytes left, a write of 6 is taken whole and a
    // second one of 6 returns 4, which marks the stream as short.
    const std::size_t n = std::min(static_cast<std::size_t>(size), diskRoom);
    diskRoom -= n;
    it->second.written.append(static_cast<const char*>(buffer), n);
    if (n < static_cast<std::size_t>(size)) {
        it->second.short_ = true;
        streamError_ = it->second.path + ": cannot write: No space left on device";
    }
    return static_cast<int>(n);
}
int FakePlatform::FileStream_close(int fileHandle) {
    record("FileStream_close(%d)", fileHandle);
    auto it = streams_.find(fileHandle);
    if (it == streams_.end()) return -1;
    // Read before the erase, which destroys the stream. After a short write the close returns -1
    // and binaryFiles keeps what it held under that path before.
    const bool kept = !it->second.short_;
    if (it->second.writing && kept) binaryFiles[it->second.path] = std::move(it->second.written);
    streams_.erase(it);
    return kept ? 0 : -1;
}
std::int64_t FakePlatform::FileModifiedTime(const char* filePath) {
    record("FileModifiedTime(%s)", filePath);
    auto it = modifiedTimes.find(filePath);
    return it == modifiedTimes.end() ? -1 : it->second;
}
std::vector<std::string> FakePlatform::FolderFiles(const char* folderPath) {
    record("FolderFiles(%s)", folderPath);
    // Every file the double holds, of any kind, directly in that folder.
    std::string folder = folderPath;
    // The separator keeps "C:\\d" from matching files in "C:\\data". An empty folder stays empty
    // and so lists the bare names.
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
    // The set gives sorted names and lists a path held in two of the maps once.
    std::set<std::string> names;
    const auto add = [&](const std::string& path) {
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path.find_first_of("\\/", folder.size()) == std::string::npos)
            names.insert(path.substr(folder.size()));
    };
    for (const auto& [path, size] : imageFiles) add(path);
    for (const std::string& path : soundFiles) add(path);
    for (const auto& [path, content] : textFiles) add(path);
    for (const auto& [path, content] : binaryFiles) add(path);
    return {names.begin(), names.end()};
}
std::int64_t FakePlatform::FileStream_size(int fileHandle) {
    record("FileStream_size(%d)", fileHandle);
    auto it = streams_.find(fileHandle);
    if (it == streams_.end() || it->second.writing) return -1;
    // An existing file may thus report 0, and a caller learns its true length only by reading.
    if (endlessFiles.count(it->second.path) || hiddenSizes.count(it->second.path)) return 0;
    return static_cast<std::int64_t>(binaryFiles[it->second.path].size());
}
// Holds the latest failure; later successes do not clear it, so it means something only right
// after a failed call. Asking for it is not recorded.
std::string FakePlatform::FileStream_error() { return streamError_; }

std::string FakePlatform::UserDataFolder(const char* name) {
    record("UserDataFolder(%s)", name);
    if (userDataRoot.empty()) return {};
    std::string below = name;
    for (char& c : below)
        if (c == '\\') c = '/';
    // Nothing is put between root and name, so the root needs its own slash at the end: "/home/u/"
    // and "a\\b" give "/home/u/a/b/".
    return userDataRoot + below + "/";
}

int FakePlatform::MakeFolder(const char* path) {
    record("MakeFolder(%s)", path);
    if (unmakeableFolders.count(path)) {
        streamError_ = std::string(path) + ": cannot make the folder: Permission denied";
        return -1;
    }
    // Stored exactly as given and without a look at parent folders. FileStream_open searches with
    // the trailing separator, so a path made without one does not open the folder for writing.
    directories.insert(path);
    return 0;
}

// Compares the exact spelling, trailing separator included, as FileStream_open does for writing.
int FakePlatform::FolderTakesFiles(const char* path) {
    record("FolderTakesFiles(%s)", path);
    return directories.count(path) && !readOnlyDirectories.count(path) ? 1 : 0;
}

void FakePlatform::SleepUntilNextCount() {
    record("SleepUntilNextCount()");
    if (onSleepUntilNextCount) onSleepUntilNextCount();
}

void FakePlatform::FrameSlotStarted() { record("FrameSlotStarted()"); }

// fake_ is fully built before this body runs and is destroyed only after the destructor's body, so
// the installed pointer refers to a living object throughout.
FakePlatformScope::FakePlatformScope() { platform::install(&fake_); }
// Installs null, not what was there before, so after an inner scope ends an outer one's double is
// no longer installed.
FakePlatformScope::~FakePlatformScope() { platform::install(nullptr); }

}  // namespace fake
