#include "tx/Input.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <limits>

#include "platform/DxLib.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Utils.h"

namespace tx {

namespace {

constexpr std::int64_t framesPerNotch = 30;
// The first updates of a recording or playback carry the click that started it.
constexpr std::uint32_t suppressedFrames = 3;

constexpr int headerBytes = 20;
constexpr int frameBytes = 4;
// Frames are written this many at a time.
constexpr std::size_t framesPerBlock = 256;

// The file is little-endian on every host.
void putWord(unsigned char* out, std::uint32_t v) {
    out[0] = static_cast<unsigned char>(v);
    out[1] = static_cast<unsigned char>(v >> 8);
    out[2] = static_cast<unsigned char>(v >> 16);
    out[3] = static_cast<unsigned char>(v >> 24);
}

std::uint32_t getWord(const unsigned char* in) {
    return static_cast<std::uint32_t>(in[0]) | (static_cast<std::uint32_t>(in[1]) << 8) |
           (static_cast<std::uint32_t>(in[2]) << 16) | (static_cast<std::uint32_t>(in[3]) << 24);
}

}  // namespace

void Input::resetReplay() {
    recording = false;
    playing = false;
    frameCounter = 0;
}

bool Input::isMouseInScreen() const {
    return mouseX_ >= 0 && mouseX_ <= screenWidth && mouseY_ >= 0 && mouseY_ <= screenHeight;
}

std::int32_t Input::update() {
    std::int32_t result = 1;
    if (wheelTimer_ > 0) --wheelTimer_;

    // Taken in every update, so that what is typed during a playback that
    // plays the file's text is dropped, not handed over after it.
    const int typed = TypedText(typed_, static_cast<int>(typedRoom));
    typedLength_ = typed > 0 ? static_cast<std::size_t>(typed) : 0;
    const bool keysPlayed = playing && framesHaveKeys;
    if (playing) {
        if (!playbackStep()) result = 0;
    } else {
        sampleLive();
    }

    updateButton(left_, raw.left);
    updateButton(right_, raw.right);
    // The whole keyboard in one reading, the seven named keys among it.
    char down[keyCodes] = {};
    GetHitKeyStateAll(down);
    if (keysPlayed) {
        // The file's keys; of the live ones only Escape, so that a playback
        // can still be ended.
        const std::size_t escape = static_cast<std::size_t>(Key::Escape);
        const char liveEscape = down[escape];
        std::memcpy(down, playedKeys_.data(), keyCodes);
        down[escape] = static_cast<char>(down[escape] | liveEscape);
    }
    // Eight keys at a time: a block up before and up now stays all false,
    // and nearly every block is, nearly always.
    static_assert(sizeof(ButtonState) == 4 && keyCodes % 8 == 0);
    for (std::size_t first = 0; first < keyCodes; first += 8) {
        std::uint64_t now = 0, before[4] = {};
        std::memcpy(&now, down + first, sizeof now);
        std::memcpy(before, &keys_[first], sizeof before);
        if ((now | before[0] | before[1] | before[2] | before[3]) == 0) continue;
        for (std::size_t code = first; code < first + 8; ++code) updateButton(keys_[code], down[code] != 0);
    }

    if (frameCounter < suppressedFrames && (recording || playing)) {
        left_.pressed = false;
        right_.pressed = false;
    }

    mouseX_ = raw.x;
    mouseY_ = raw.y;

    // Widened and capped: a wild notch count must not wrap the timer negative.
    const std::int64_t notches = std::llabs(static_cast<std::int64_t>(GetMouseWheelRotVol()));
    const std::int64_t timer = static_cast<std::int64_t>(wheelTimer_) + framesPerNotch * notches;
    wheelTimer_ = static_cast<std::int32_t>(
        timer > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max() : timer);

    if (recording) {
        frames.push_back(encodeFrame({mouseX_, mouseY_, right_.down, left_.down}));
        if (framesHaveKeys) recordKeys();
        frameCounter = static_cast<std::uint32_t>(frames.size() - 1);
    }
    return result;
}

void Input::recordKeys() {
    // What changed since the last recorded frame, which a playback applies
    // in turn from every key up.
    const std::size_t count = keyBytes.size();
    keyBytes.push_back(0);
    for (std::size_t code = 1; code < keyCodes; ++code) {
        const char now = keys_[code].down ? 1 : 0;
        if (now == recordedKeys_[code]) continue;
        recordedKeys_[code] = now;
        keyBytes.push_back(static_cast<std::uint8_t>(code));
        ++keyBytes[count];
    }
    keyBytes.push_back(static_cast<std::uint8_t>(typedLength_));
    keyBytes.insert(keyBytes.end(), typed_, typed_ + typedLength_);
}

void Input::playKeys() {
    // Bounded by the bytes there are: a game may have changed them.
    typedLength_ = 0;
    if (keyCursor_ >= keyBytes.size()) return;
    for (std::size_t changes = keyBytes[keyCursor_++]; changes > 0 && keyCursor_ < keyBytes.size(); --changes) {
        const std::uint8_t code = keyBytes[keyCursor_++];
        playedKeys_[code] ^= 1;
    }
    if (keyCursor_ >= keyBytes.size()) return;
    const std::size_t said = keyBytes[keyCursor_++];
    const std::size_t length = std::min(said, keyBytes.size() - keyCursor_);
    std::memcpy(typed_, keyBytes.data() + keyCursor_, length);
    typedLength_ = length;
    keyCursor_ += length;
}

void Input::updateButton(ButtonState& state, bool rawFlag) {
    // Without the focus everything reads as up; a played-back mouse does not need it.
    const bool now = rawFlag && (GetWindowActiveFlag() != 0 || playing);
    const bool old = state.down;
    state.wasDown = old;
    state.pressed = now && !old;
    state.down = now;
    state.released = !now && old;
}

void Input::sampleLive() {
    // The in-screen test sees the position published by the previous update.
    raw.left = (GetMouseInput() & MOUSE_INPUT_LEFT) != 0 && isMouseInScreen();
    raw.right = (GetMouseInput() & MOUSE_INPUT_RIGHT) != 0 && isMouseInScreen();
    if (GetWindowActiveFlag() != 0) GetMousePoint(&raw.x, &raw.y);
}

std::int32_t Input::loadReplay(const std::string& path) {
    frames.clear();
    keyBytes.clear();
    framesHaveKeys = false;
    playing = true;
    frameCounter = 0;
    keyCursor_ = 0;
    playedKeys_.fill(0);
    std::string bytes;
    std::string problem;
    if (!readReplay(path, bytes, problem)) return -1;

    // A file shorter than the header: the bytes it lacks read as zero.
    unsigned char header[headerBytes] = {};
    std::memcpy(header, bytes.data(), std::min<std::size_t>(bytes.size(), headerBytes));
    for (int i = 0; i < 5; ++i) replayHeader[i] = static_cast<std::int32_t>(getWord(header + frameBytes * i));
    // In a file with keys the last word names the layout; it holds no value of the game's.
    const bool keyed = static_cast<std::uint32_t>(replayHeader[4]) == KEYED_LAYOUT;
    if (keyed) replayHeader[4] = 0;
    framesHaveKeys = keyed && replayKeys;
    const std::int32_t seed = replayHeader[0], level = replayHeader[1], score = replayHeader[2],
                       chain = replayHeader[3];
    consoleLine("seed:%d", seed);
    consoleLine("level:%d", level);
    consoleLine("chain:%d", chain);
    consoleLine("score:%d", score);
    seedRandom(seed);
    const std::string title = "score:" + std::to_string(score) + " chain:" + std::to_string(chain) +
                              " level:" + std::to_string(level);
    SetMainWindowText(toCString(title).c_str());

    if (keyed) {
        readKeyedFrames(bytes);
    } else {
        // A trailing part of a word is dropped.
        frames.reserve(bytes.size() / frameBytes);
        for (std::size_t at = headerBytes; at + frameBytes <= bytes.size(); at += frameBytes)
            frames.push_back(getWord(reinterpret_cast<const unsigned char*>(bytes.data()) + at));
    }
    return 0;
}

void Input::readKeyedFrames(const std::string& bytes) {
    // A frame cut short at the end of the file is dropped. A game that does
    // not replay keys takes the mouse words alone.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t at = headerBytes;;) {
        const std::size_t left = bytes.size() - at;
        if (left < frameBytes + 1) break;
        const std::size_t changes = data[at + frameBytes];
        if (left < frameBytes + 2 + changes) break;
        const std::size_t length = data[at + frameBytes + 1 + changes];
        const std::size_t frame = frameBytes + 2 + changes + length;
        if (left < frame) break;
        frames.push_back(getWord(data + at));
        if (framesHaveKeys) keyBytes.insert(keyBytes.end(), data + at + frameBytes, data + at + frame);
        at += frame;
    }
}

void Input::startRecording() {
    recording = true;
    frames.clear();
    keyBytes.clear();
    framesHaveKeys = replayKeys;
    recordedKeys_.fill(0);
}

void Input::saveReplay(const std::string& copyName, std::int32_t seed, std::int32_t level, std::int32_t chain,
                       std::int32_t score, bool writeCopy) {
    replayHeader[0] = seed;
    replayHeader[1] = level;
    replayHeader[2] = score;
    replayHeader[3] = chain;
    unsaved.clear();
    savedElsewhere.clear();
    if (recording) {
        std::string folder = baseDir + "replay\\";
        bool writable = true;
        if (!userFolder.empty() && FolderTakesFiles(folder.c_str()) == 0) {
            if (std::string mine = UserDataFolder((userFolder + "\\replay").c_str()); !mine.empty()) {
                folder = savedElsewhere = mine;
                // A folder that cannot be made is the one failure to tell.
                writable = MakeFolder(folder.c_str()) == 0;
                if (!writable) unsaved.push_back(FileStream_error());
            }
        }
        for (const std::string& name : {std::string("new.rpy"), writeCopy ? copyName : std::string()}) {
            if (name.empty() || !writable) continue;
            if (std::string problem = writeReplay(folder, name); !problem.empty()) unsaved.push_back(std::move(problem));
        }
        recording = false;
    }
    frames.clear();
    keyBytes.clear();
}

std::uint32_t Input::encodeFrame(const ReplayFrame& f) const {
    return (static_cast<std::uint32_t>(f.y) << 12) | (static_cast<std::uint32_t>(f.x) << 2) |
           (static_cast<std::uint32_t>(f.right) << 1) | static_cast<std::uint32_t>(f.left);
}

ReplayFrame Input::decodeFrame(std::uint32_t v) const {
    ReplayFrame f;
    f.left = (v & 1u) != 0;
    f.right = (v & 2u) != 0;
    f.x = static_cast<std::int32_t>((v >> 2) & 1023u);
    f.y = static_cast<std::int32_t>(v >> 12);
    return f;
}

std::string Input::writeReplay(const std::string& folder, const std::string& name) {
    const std::string path = folder + name;
    const auto failure = [&] {
        const std::string error = FileStream_error();
        return error.empty() ? path + ": cannot be written" : error;
    };
    const int file = FileStream_open(toCString(path).c_str(), "wb");
    if (file == 0) return failure();
    unsigned char block[frameBytes * framesPerBlock];
    for (int i = 0; i < 4; ++i) putWord(block + frameBytes * i, static_cast<std::uint32_t>(replayHeader[i]));
    putWord(block + frameBytes * 4, framesHaveKeys ? KEYED_LAYOUT : static_cast<std::uint32_t>(replayHeader[4]));
    // After a short write the rest is not tried: the close then drops the file.
    bool whole = FileStream_write(block, headerBytes, file) == headerBytes;
    if (framesHaveKeys) {
        whole = whole && writeKeyedFrames(file);
    } else {
        for (std::size_t at = 0; whole && at < frames.size(); at += framesPerBlock) {
            const std::size_t n = std::min(framesPerBlock, frames.size() - at);
            for (std::size_t i = 0; i < n; ++i) putWord(block + frameBytes * i, frames[at + i]);
            const int bytes = static_cast<int>(n * frameBytes);
            whole = FileStream_write(block, bytes, file) == bytes;
        }
    }
    const bool kept = FileStream_close(file) == 0;
    return whole && kept ? std::string() : failure();
}

bool Input::writeKeyedFrames(int file) const {
    // Each word followed by its frame's key bytes, gathered into blocks.
    std::vector<unsigned char> block;
    block.reserve(frameBytes * framesPerBlock * 2);
    const auto flush = [&] {
        const int bytes = static_cast<int>(block.size());
        const bool whole = FileStream_write(block.data(), bytes, file) == bytes;
        block.clear();
        return whole;
    };
    std::size_t at = 0;
    for (const std::uint32_t frame : frames) {
        unsigned char word[frameBytes];
        putWord(word, frame);
        block.insert(block.end(), word, word + frameBytes);
        // Its two counted parts, the codes and the text; each whole, so that
        // the file reads back frame by frame whatever a game did to the bytes.
        for (int part = 0; part < 2; ++part) {
            const std::size_t left = at < keyBytes.size() ? keyBytes.size() - at - 1 : 0;
            const std::size_t n = at < keyBytes.size() ? std::min<std::size_t>(keyBytes[at], left) : 0;
            block.push_back(static_cast<unsigned char>(n));
            if (n > 0) block.insert(block.end(), keyBytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                    keyBytes.begin() + static_cast<std::ptrdiff_t>(at + 1 + n));
            at = std::min(at + 1 + n, keyBytes.size());
        }
        if (block.size() >= frameBytes * framesPerBlock && !flush()) return false;
    }
    return block.empty() || flush();
}

bool Input::readReplay(const std::string& path, std::string& bytes, std::string& problem) {
    bytes.clear();
    const int file = FileStream_open(toCString(path).c_str(), "rb");
    if (file == 0) {
        problem = FileStream_error();
        if (problem.empty()) problem = path + ": cannot be opened";
        return false;
    }
    const std::string tooLarge = path + ": larger than any recording: ";
    // A file whose frames carry keys may be larger; its header says.
    std::int64_t longest = LONGEST_REPLAY_BYTES;
    const auto longestFor = [&bytes] {
        return bytes.size() >= headerBytes && getWord(reinterpret_cast<const unsigned char*>(bytes.data()) +
                                                      frameBytes * 4) == KEYED_LAYOUT
                   ? LONGEST_KEYED_REPLAY_BYTES
                   : LONGEST_REPLAY_BYTES;
    };
    const auto refuse = [&](const std::string& why) {
        FileStream_close(file);
        bytes.clear();
        problem = tooLarge + why;
        return false;
    };
    // Where the system tells the size, checked before reading on: a huge
    // file would cost its size in memory and seconds of the main thread.
    const std::int64_t size = FileStream_size(file);
    if (size > longest) {
        char header[headerBytes];
        const int got = FileStream_read(header, headerBytes, file);
        bytes.assign(header, static_cast<std::size_t>(std::max(got, 0)));
        longest = longestFor();
        if (size > longest)
            return refuse(std::to_string(size) + " bytes, more than the " + std::to_string(longest) + " of 24 hours");
    }
    // And read no further than a recording goes, whatever size it told: a
    // /proc file says 0 and reads on.
    if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char block[16384];
    for (;;) {
        const std::size_t room = static_cast<std::size_t>(longest) + 1 - bytes.size();
        const int got = FileStream_read(block, static_cast<int>(std::min(sizeof block, room)), file);
        if (got <= 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
        longest = longestFor();
        if (bytes.size() > static_cast<std::size_t>(longest))
            return refuse("it reads on past the " + std::to_string(longest) + " bytes of 24 hours");
    }
    FileStream_close(file);
    return true;
}

bool Input::playbackStep() {
    if (frameCounter >= frames.size()) {
        // The last played sample stays in raw for this one update, and so
        // do the played keys; the typing is over.
        playing = false;
        if (framesHaveKeys) typedLength_ = 0;
        return false;
    }
    raw = decodeFrame(frames[frameCounter]);
    if (framesHaveKeys) playKeys();
    ++frameCounter;
    return true;
}

}  // namespace tx
