#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/TextBytes.h"
#include "platform/host/CommandLine.h"
#include "platform/host/ExecutablePath.h"
#include "platform/host/FolderList.h"
#include "platform/host/HostFile.h"
#include "platform/host/SjisText.h"
#include "platform/host/UserFolder.h"
#include "platform/sdl/Browser.h"
#include "platform/sdl/HostMessageBox.h"
#include "platform/sdl/XDisplayProbe.h"

namespace platform {

namespace {

// Where the host cannot name the executable, SDL knows its directory; the
// trailing separator keeps that directory the directory part of the path.
std::string orBasePath(std::string path) {
    if (!path.empty()) return path;
    if (char* base = SDL_GetBasePath()) {
        path = base;
        SDL_free(base);
    }
    return path;
}

// One installed program, however it was started: through a link, a relative
// path or the search path.
std::string resolvedExecutable() { return InstanceLock::resolve(orBasePath(executableFile())); }

// Drivers whose windows a person sees, a page's canvas among them. Any other
// (offscreen, dummy, ...) runs unseen, so it is used only when
// SDL_VIDEODRIVER names it.
bool showsWindows(const char* driver) {
    if (!driver) return false;
    for (const char* visible : {"x11", "wayland", "windows", "cocoa", "emscripten"})
        if (SDL_strcasecmp(driver, visible) == 0) return true;
    return false;
}

// SDL_VIDEODRIVER may name several drivers, separated by commas.
bool namedByTheUser(const char* driver) {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!driver || !hint) return false;
    std::string_view names(hint);
    const std::size_t length = std::strlen(driver);
    while (true) {
        const std::size_t comma = names.find(',');
        const std::string_view name = names.substr(0, comma);
        if (name.size() == length && SDL_strncasecmp(name.data(), driver, length) == 0) return true;
        if (comma == std::string_view::npos) return false;
        names.remove_prefix(comma + 1);
    }
}

}  // namespace

SdlPlatform::SdlPlatform()
    : pacer_([this] { return clock_.nanoseconds(); }, [this](std::int64_t nanoseconds) { clock_.sleep(nanoseconds); }),
      video_(log_), text_(log_, video_), audio_(log_) {
    video_.setPacer(&pacer_);
    // Room for a long line up front: a held text that grows a character a
    // frame then never regrows it.
    heldText_.reserve(4096);
}

SdlPlatform::~SdlPlatform() {
    if (started_) DxLib_End();
    // The host's conversions serve the whole process: the next platform starts from Shift_JIS again.
    if (text_.utf8()) setUtf8Program(false);
}

int SdlPlatform::ChangeWindowMode(int windowed) {
    video_.setWindowed(windowed != 0);
    return 0;
}

int SdlPlatform::SetMainWindowText(const char* text) {
    video_.setTitle(hostText(text));
    return 0;
}

std::string SdlPlatform::hostText(const char* text) const {
    if (!text) return {};
    return text_.utf8() ? std::string(text) : sjisToUtf8(text);
}

int SdlPlatform::SetGraphMode(int width, int height, int, int) {
    if (width <= 0 || height <= 0) return -1;
    // The back buffer is made at start-up; a running screen keeps its size.
    if (started_) return -1;
    video_.setMode(width, height);
    return 0;
}

int SdlPlatform::SetOutApplicationLogValidFlag(int flag) {
    log_.setEnabled(flag != 0);
    return 0;
}

int SdlPlatform::SetDoubleStartValidFlag(int flag) {
    doubleStartValid_ = flag != 0;
    return 0;
}

int SdlPlatform::SetTextEncoding(int codePage) {
    if (codePage != 932 && codePage != 65001) return -1;
    invalidateFrame();
    text_.setUtf8(codePage == 65001);
    setUtf8Program(codePage == 65001);
    return 0;
}

int SdlPlatform::DxLib_Init() {
    if (started_) return 0;
    if (!doubleStartValid_) {
        // Before anything is opened, so that the running copy is left alone.
        switch (instanceLock_.acquire(resolvedExecutable())) {
        case InstanceLock::Result::Busy:
            // Not a failure: the copy the user wanted is already there.
            log_.failure(instanceLock_.holder() > 0
                             ? "another copy is running (process " + std::to_string(instanceLock_.holder()) + ")"
                             : std::string("another copy is running"));
            // Nothing is set up that needs tearing down. _Exit also skips the
            // exit handlers, which in a forked copy can wait forever on a lock
            // held by a thread that did not come along.
            std::fflush(nullptr);
            std::_Exit(0);
        case InstanceLock::Result::Unavailable:
            log_.failure("cannot use the lock file " + instanceLock_.path() + ": " + instanceLock_.problem() +
                         "; not checking for another copy");
            break;
        case InstanceLock::Result::Absent:
            log_.info("no single-copy lock: this host cannot see other copies, so every copy starts");
            break;
        case InstanceLock::Result::Acquired: break;
        }
    }
    log_.open();
    // Caught from here on, as SDL catches SIGINT and SIGTERM once video starts.
    hangup_.install();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log_.failure(std::string("cannot start video: ") + SDL_GetError());
        DxLib_End();
        return -1;
    }
    videoUp_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    log_.info(std::string("video driver: ") + (driver ? driver : "?"));
    // SDL falls back to a headless driver when there is no display; running
    // unseen is only right when asked for.
    if (!showsWindows(driver) && !namedByTheUser(driver)) {
        const char* display = std::getenv("DISPLAY");
        const std::string why = display && *display ? xDisplayProblem(display) : std::string();
        if (why.empty())
            log_.failure("no display: set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without a window");
        else
            log_.failure("cannot open the X display " + std::string(display) + ": " + why +
                         " (SDL_VIDEODRIVER=offscreen runs without a window)");
        DxLib_End();
        return -1;
    }
    if (!video_.open()) {
        DxLib_End();
        return -1;
    }
    // Before anything slower: from here on a broken connection ends in order.
    displayLoss_.watch(video_.window());
    pageFitCanvas(video_.window());
    text_.open();
    audio_.open();
    started_ = true;
    windowGone_ = false;
    userClose_ = false;
    closeNoted_ = false;
    fullScreenNoted_ = false;
    input_.reset();
    invalidateFrame();
    active_ = (SDL_GetWindowFlags(video_.window()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    // Only a picture someone watches is worth holding. A page's canvas is
    // shown when the browser paints, and a sleep there would spin.
    pacer_.enable(showsWindows(driver) && SDL_strcasecmp(driver, "emscripten") != 0);
    return 0;
}

int SdlPlatform::DxLib_End() {
    pacer_.enable(false);
    hangup_.restore();
    files_.closeAll();
    streams_.closeAll();
    audio_.close();
    text_.close();
    if (displayLoss_.lost()) video_.abandonWindow();
    video_.close();
    if (displayLoss_.lost()) {
        // SDL's video would now close its second connection to the display,
        // and Xlib end the process on it: that much is left to the system.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (started_ || videoUp_) SDL_Quit();
    }
    videoUp_ = false;
    started_ = false;
    windowGone_ = false;
    active_ = false;
    input_.reset();
    instanceLock_.release();
    log_.close();
    return 0;
}

int SdlPlatform::SetDXArchiveKeyString(const char* key) {
    archiveKey_ = key ? key : "";
    return 0;
}

int SdlPlatform::SetDrawScreen(int screen) {
    // Only the back buffer exists.
    return screen == -2 ? 0 : -1;
}

int SdlPlatform::SetWaitVSyncFlag(int flag) {
    video_.setVSync(flag != 0);
    return 0;
}

int SdlPlatform::SetAlwaysRunFlag(int) {
    // Nothing here ever pauses while the window is inactive.
    return 0;
}

int SdlPlatform::SetWindowUserCloseEnableFlag(int flag) {
    closeEnabled_ = flag != 0;
    return 0;
}

void SdlPlatform::closeWindow() {
    windowGone_ = true;
    active_ = false;
    input_.releaseAll();
    video_.hideWindow();
}

void SdlPlatform::closeRequest() {
    if (!closeEnabled_)
        userClose_ = true;
    else if (noting_)
        closeNoted_ = true;
    else
        closeWindow();
}

void SdlPlatform::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closeRequest(); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closeRequest(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            active_ = true;
            invalidateFrame();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            active_ = false;
            invalidateFrame();
            // The key-up events now go to another window.
            input_.releaseAll();
            break;
        // What the window system showed may be gone or out of shape: the
        // next frame is drawn and shown, however still.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A page's canvas was sized in CSS pixels: to device pixels again.
            pageFitCanvas(video_.window());
            invalidateFrame();
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: invalidateFrame(); break;
        default: break;
        }
        break;
    // The renderer lost its textures, the back buffer among them.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: invalidateFrame(); break;
    case SDL_KEYDOWN:
        // Alt+Enter and F11 are the window's own; the keys still count as keys.
        if (!event.key.repeat && (event.key.keysym.scancode == SDL_SCANCODE_F11 ||
                                  (event.key.keysym.scancode == SDL_SCANCODE_RETURN &&
                                   (event.key.keysym.mod & KMOD_ALT) != 0))) {
            if (noting_) {
                fullScreenNoted_ = !fullScreenNoted_;
            } else {
                video_.toggleFullScreen();
                invalidateFrame();
            }
        }
        input_.handle(event);
        break;
    default: input_.handle(event); break;
    }
}

int SdlPlatform::ProcessMessage() {
    if (!started_ || windowGone_) return -1;
    // What a look while drawing left for now, before anything that came since.
    if (closeNoted_) {
        closeNoted_ = false;
        closeWindow();
        return -1;
    }
    if (fullScreenNoted_) {
        fullScreenNoted_ = false;
        video_.toggleFullScreen();
        invalidateFrame();
    }
    return pump();
}

int SdlPlatform::NoteMessages() {
    if (!started_ || windowGone_ || closeNoted_) return -1;
    noting_ = true;
    const int result = pump();
    noting_ = false;
    return result;
}

int SdlPlatform::pump() {
    input_.beginPump();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event);
        if (windowGone_ || closeNoted_) return -1;
    }
    if (hangup_.take()) {
        closeRequest();
        if (windowGone_ || closeNoted_) return -1;
    }
    if (displayLoss_.lost()) {
        log_.failure("the connection to the display is lost; shutting down");
        windowGone_ = true;
        active_ = false;
        input_.releaseAll();
        return -1;
    }
    return 0;
}

int SdlPlatform::GetWindowUserCloseFlag(int stateResetFlag) {
    const bool raised = userClose_;
    if (stateResetFlag) userClose_ = false;
    return raised ? 1 : 0;
}

int SdlPlatform::GetWindowActiveFlag() { return started_ && !windowGone_ && active_ ? 1 : 0; }

int SdlPlatform::GetNowCount(int) { return static_cast<int>(clock_.milliseconds()); }

void SdlPlatform::SleepUntilNextCount() { clock_.sleepUntilNextTick(); }

void SdlPlatform::FrameSlotStarted() { pacer_.slotStarted(); }

int SdlPlatform::WaitTimer(int milliseconds) {
    // SDL's own sleep in a page is a timer held to 4 ms at the least.
    if (milliseconds > 0 && !pageSleep(std::int64_t{milliseconds} * 1'000'000))
        SDL_Delay(static_cast<Uint32>(milliseconds));
    return 0;
}

FrameRecord::Call SdlPlatform::call(FrameRecord::Kind kind) const {
    FrameRecord::Call call;
    call.kind = kind;
    // A clear is the same under any state.
    if (kind == FrameRecord::Kind::Clear) return call;
    const SdlVideo::DrawState state = video_.drawState();
    call.state = {state.blendMode, state.blendParam, state.red, state.green, state.blue,
                  kind == FrameRecord::Kind::Text ? text_.size() : 0};
    return call;
}

int SdlPlatform::record(const FrameRecord::Call& call, const char* text) {
    // Without a window nothing is shown, so nothing is held.
    if (!video_.isOpen()) return draw(call, text);
    switch (frames_.add(call, text)) {
    case FrameRecord::Verdict::Held: return frames_.held().back().result;
    case FrameRecord::Verdict::ReplayThenDraw: drawHeld(); break;
    case FrameRecord::Verdict::Draw: break;
    }
    const int result = draw(call, text);
    frames_.drawn(result);
    return result;
}

int SdlPlatform::draw(const FrameRecord::Call& call, const char* text) {
    const auto& n = call.ints;
    switch (call.kind) {
    case FrameRecord::Kind::Clear: return video_.clear();
    case FrameRecord::Kind::Graph:
        return video_.drawGraph(n[0], n[1], call.reals[0], call.reals[1], n[2], n[3] != 0, n[4] != 0);
    case FrameRecord::Kind::Box: return video_.drawBox(n[0], n[1], n[2], n[3], static_cast<unsigned int>(n[4]), n[5] != 0);
    case FrameRecord::Kind::Text: return text_.draw(n[0], n[1], text, static_cast<unsigned int>(n[2]));
    }
    return -1;
}

void SdlPlatform::invalidateFrame() {
    frames_.invalidate();
    keptCalls_ = 0;
}

void SdlPlatform::drawHeld() {
    const SdlVideo::DrawState now = video_.drawState();
    const int size = text_.size();
    const std::span<const FrameRecord::Call> held = frames_.held();
    // The held calls are the last frame's first ones, so the picture kept
    // after as many of them as are now held is what they draw: one copy
    // in place of them all (the background, a dimming box over it).
    std::size_t from = 0;
    if (keptCalls_ > 0 && keptCalls_ <= held.size() && video_.restorePicture()) from = keptCalls_;
    for (const FrameRecord::Call& call : held.subspan(from)) {
        const auto& s = call.state;
        video_.setDrawState({s[0], s[1], s[2], s[3], s[4]});
        const char* text = nullptr;
        if (call.kind == FrameRecord::Kind::Text) {
            text_.setSize(s[5]);
            if (call.hasText) text = heldText_.assign(frames_.text(call)).c_str();
        }
        draw(call, text);
    }
    if (held.empty())
        keptCalls_ = 0;
    else if (held.size() != from || keptCalls_ != held.size())
        keptCalls_ = video_.keepPicture() ? held.size() : 0;
    video_.setDrawState(now);
    text_.setSize(size);
}

std::uint32_t SdlPlatform::readPixel(int x, int y) {
    if (frames_.settle()) drawHeld();
    return video_.readPixel(x, y);
}

int SdlPlatform::ClearDrawScreen() { return record(call(FrameRecord::Kind::Clear)); }

int SdlPlatform::ScreenFlip() {
    if (!video_.isOpen()) return video_.flip();
    if (frames_.still() && video_.outputAsLastShown()) {
        frames_.endFrame();
        pacer_.skip();
        ++stillFrames_;
        return 0;
    }
    if (frames_.settle()) drawHeld();
    frames_.endFrame();
    const int result = video_.flip();
    // Not shown: the next frame cannot count on the screen.
    if (result != 0) invalidateFrame();
    return result;
}

int SdlPlatform::SetDrawBright(int red, int green, int blue) { return video_.setBright(red, green, blue); }

int SdlPlatform::SetDrawBlendMode(int blendMode, int blendParam) {
    return video_.setBlendMode(blendMode, blendParam);
}

int SdlPlatform::DrawRotaGraph(int x, int y, double exRate, double angle, int graphHandle, int transFlag,
                               int turnFlag) {
    // What can show nothing is not part of the frame: a sprite faded out or
    // gone off the screen leaves a still frame still.
    if (video_.leavesOutGraph(x, y, exRate, angle, graphHandle)) return 0;
    FrameRecord::Call c = call(FrameRecord::Kind::Graph);
    c.ints = {x, y, graphHandle, transFlag != 0, turnFlag != 0, 0};
    c.reals = {exRate, angle};
    return record(c);
}

int SdlPlatform::DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) {
    if (video_.leavesOutBox(x1, y1, x2, y2, color)) return 0;
    FrameRecord::Call c = call(FrameRecord::Kind::Box);
    c.ints = {x1, y1, x2, y2, static_cast<std::int32_t>(color), fillFlag != 0};
    return record(c);
}

int SdlPlatform::SetFontSize(int fontSize) { return text_.setSize(fontSize); }

int SdlPlatform::DrawString(int x, int y, const char* text, unsigned int color, unsigned int) {
    // The default font has no edge, so the edge colour is not used.
    if (video_.leavesOutColour(color)) return 0;
    FrameRecord::Call c = call(FrameRecord::Kind::Text);
    c.ints = {x, y, static_cast<std::int32_t>(color), 0, 0, 0};
    return record(c, text);
}

int SdlPlatform::GetDrawStringWidth(const char* text, int fontSize) { return text_.width(text, fontSize); }

// A handle that comes or goes changes what a draw of it shows, in a frame
// that is otherwise the same.
int SdlPlatform::LoadGraph(const char* fileName, int) {
    if (!fileName) return -1;
    const int handle = video_.loadGraph(hostFilePath(fileName));
    if (handle > 0) invalidateFrame();
    return handle;
}

int SdlPlatform::DerivationGraph(int srcX, int srcY, int width, int height, int srcGraphHandle) {
    const int handle = video_.deriveGraph(srcX, srcY, width, height, srcGraphHandle);
    if (handle > 0) invalidateFrame();
    return handle;
}

int SdlPlatform::DeleteGraph(int graphHandle, int) {
    const int result = video_.deleteGraph(graphHandle);
    if (result == 0) invalidateFrame();
    return result;
}

int SdlPlatform::GetGraphSize(int graphHandle, int* width, int* height) {
    return video_.graphSize(graphHandle, width, height);
}

int SdlPlatform::LoadSoundMem(const char* fileName, int bufferNum, int) {
    return audio_.loadSoundMem(fileName, bufferNum);
}

int SdlPlatform::SetCreateSoundDataType(int soundDataType) {
    return audio_.setCreateSoundDataType(soundDataType);
}

int SdlPlatform::SetLoopPosSoundMem(int loopTime, int soundHandle) {
    return audio_.setLoopPosSoundMem(loopTime, soundHandle);
}

int SdlPlatform::PlaySoundMem(int soundHandle, int playType, int topPositionFlag) {
    return audio_.playSoundMem(soundHandle, playType, topPositionFlag);
}

int SdlPlatform::DeleteSoundMem(int soundHandle, int) { return audio_.deleteSoundMem(soundHandle); }

int SdlPlatform::ChangeVolumeSoundMem(int volume, int soundHandle) {
    return audio_.changeVolumeSoundMem(volume, soundHandle);
}

int SdlPlatform::PauseSoundMem(int soundHandle) { return audio_.pauseSoundMem(soundHandle); }

int SdlPlatform::ResumeSoundMem(int soundHandle) { return audio_.resumeSoundMem(soundHandle); }

int SdlPlatform::CheckHitKey(int keyCode) { return input_.key(keyCode); }

int SdlPlatform::GetHitKeyStateAll(char* keyStateBuf) {
    if (!keyStateBuf) return -1;
    for (int code = 0; code < 256; ++code) keyStateBuf[code] = static_cast<char>(input_.key(code));
    return 0;
}

int SdlPlatform::GetMouseInput() { return input_.buttons(); }

int SdlPlatform::GetMousePoint(int* x, int* y) {
    int screenX = 0, screenY = 0;
    video_.toScreen(input_.pointerX(), input_.pointerY(), &screenX, &screenY);
    if (x) *x = screenX;
    if (y) *y = screenY;
    return 0;
}

int SdlPlatform::GetMouseWheelRotVol(int counterReset) { return input_.wheel(counterReset != 0); }

int SdlPlatform::SRand(int seed) {
    random_.seed(static_cast<std::mt19937::result_type>(seed));
    return 0;
}

int SdlPlatform::FileRead_open(const char* filePath, int) { return files_.open(filePath); }

int SdlPlatform::FileRead_gets(char* buffer, int bufferSize, int fileHandle) {
    return files_.gets(buffer, bufferSize, fileHandle);
}

int SdlPlatform::FileRead_eof(int fileHandle) { return files_.eof(fileHandle); }

std::int64_t SdlPlatform::FileRead_tell(int fileHandle) { return files_.tell(fileHandle); }

int SdlPlatform::FileRead_close(int fileHandle) { return files_.close(fileHandle); }

WindowHandle SdlPlatform::GetActiveWindow() {
    return started_ && !windowGone_ ? static_cast<WindowHandle>(video_.window()) : nullptr;
}

bool SdlPlatform::displayAvailable() const {
    if (std::getenv("TX_NO_MESSAGE_BOX")) return false;
    if (videoUp_) return showsWindows(SDL_GetCurrentVideoDriver());
    // A box that needs no video of ours: only a run on an unseen driver has
    // nobody to show it to.
    if (!messageBoxWithoutVideo()) return false;
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return !named || showsWindows(named);
}

int SdlPlatform::MessageBoxA(WindowHandle owner, const char* text, const char* caption, unsigned int type) {
    const std::string message = hostText(text);
    const std::string title = hostText(caption);
    // In a page, a dialog of the page's own rather than the browser's alert.
    if (pageShowFailure(title, message)) return 1;
    if (displayAvailable()) {
        // Only our own, visible window can own the box.
        SDL_Window* parent = owner && owner == GetActiveWindow() ? static_cast<SDL_Window*>(owner) : nullptr;
        if (showMessageBox(parent, message, title, type)) return 1;
    }
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    std::fflush(stderr);
    return 1;
}

std::string SdlPlatform::ExecutablePath() {
    const std::string path = executablePath();
    // SDL names the folder in UTF-8.
    return path.empty() ? programText(orBasePath({})) : path;
}

std::vector<std::string> SdlPlatform::CommandLine(int argc, const char* const* argv) {
    return commandLine(argc, argv);
}

std::string SdlPlatform::SystemText(const char* text) { return hostText(text); }

std::uint64_t SdlPlatform::PerformanceCounter() { return SDL_GetPerformanceCounter(); }

int SdlPlatform::SoundPlaying(int soundHandle) { return audio_.soundPlaying(soundHandle); }

int SdlPlatform::TypedText(char* buffer, int bufferSize) {
    if (!buffer || bufferSize < 1) return -1;
    const std::string_view typed = input_.typed();
    std::size_t taken = 0, written = 0;
    while (taken < typed.size()) {
        const std::size_t length = std::max<std::size_t>(text::utf8CharacterAt(typed, taken), 1);
        const std::string_view character = typed.substr(taken, length);
        // Only characters: a control byte a text input method might pass is no text.
        const auto first = static_cast<unsigned char>(character[0]);
        if (first < 0x20 || first == 0x7F) {
            taken += length;
            continue;
        }
        // A character at a time: one that does not fit waits whole for the next call.
        const std::string converted = programText(character);
        if (written + converted.size() > static_cast<std::size_t>(bufferSize - 1)) break;
        std::memcpy(buffer + written, converted.data(), converted.size());
        written += converted.size();
        taken += length;
    }
    input_.takeTyped(taken);
    buffer[written] = '\0';
    return static_cast<int>(written);
}

int SdlPlatform::FileStream_open(const char* filePath, const char* mode) { return streams_.open(filePath, mode); }

int SdlPlatform::FileStream_read(void* buffer, int size, int fileHandle) {
    return streams_.read(buffer, size, fileHandle);
}

int SdlPlatform::FileStream_write(const void* buffer, int size, int fileHandle) {
    return streams_.write(buffer, size, fileHandle);
}

int SdlPlatform::FileStream_close(int fileHandle) { return streams_.close(fileHandle); }

std::int64_t SdlPlatform::FileModifiedTime(const char* filePath) {
    if (!filePath || !*filePath) return -1;
    return modifiedTime(hostFilePath(filePath));
}
std::vector<std::string> SdlPlatform::FolderFiles(const char* folderPath) {
    if (!folderPath || !*folderPath) return {};
    std::vector<std::string> names = regularFilesIn(hostFilePath(folderPath));
    for (std::string& name : names) name = programText(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::int64_t SdlPlatform::FileStream_size(int fileHandle) { return streams_.size(fileHandle); }

std::string SdlPlatform::FileStream_error() { return utf8ToSjis(streams_.error()); }

std::string SdlPlatform::UserDataFolder(const char* name) {
    if (!name || !*name) return {};
    const std::string folder = userDataFolder(hostFilePath(name));
    return folder.empty() ? folder : programText(folder);
}

int SdlPlatform::MakeFolder(const char* path) { return streams_.makeFolder(path); }

int SdlPlatform::FolderTakesFiles(const char* path) { return streams_.takesFiles(path) ? 1 : 0; }

}  // namespace platform
