#pragma once
// Per-frame button, key, pointer and wheel state with press and release edges.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tx {

struct ButtonState {
    bool pressed = false;
    bool down = false;
    bool released = false;
    bool wasDown = false;
};

// A key of the keyboard, by its PC scan code (the code CheckHitKey takes), so
// the same key on every layout: Key::A is the key left of S.
enum class Key : std::uint8_t {
    Escape = 0x01,
    Num1 = 0x02, Num2 = 0x03, Num3 = 0x04, Num4 = 0x05, Num5 = 0x06,
    Num6 = 0x07, Num7 = 0x08, Num8 = 0x09, Num9 = 0x0A, Num0 = 0x0B,
    Backspace = 0x0E, Tab = 0x0F,
    Q = 0x10, W = 0x11, E = 0x12, R = 0x13, T = 0x14, Y = 0x15, U = 0x16, I = 0x17, O = 0x18, P = 0x19,
    Return = 0x1C, LeftControl = 0x1D,
    A = 0x1E, S = 0x1F, D = 0x20, F = 0x21, G = 0x22, H = 0x23, J = 0x24, K = 0x25, L = 0x26,
    LeftShift = 0x2A,
    Z = 0x2C, X = 0x2D, C = 0x2E, V = 0x2F, B = 0x30, N = 0x31, M = 0x32,
    RightShift = 0x36, LeftAlt = 0x38, Space = 0x39,
    F1 = 0x3B, F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F5 = 0x3F, F6 = 0x40, F7 = 0x41, F8 = 0x42, F9 = 0x43,
    F10 = 0x44, F11 = 0x57, F12 = 0x58,
    RightControl = 0x9D, RightAlt = 0xB8,
    Home = 0xC7, Up = 0xC8, PageUp = 0xC9, Left = 0xCB, Right = 0xCD, End = 0xCF, Down = 0xD0,
    PageDown = 0xD1, Insert = 0xD2, Delete = 0xD3,
};

// One raw mouse sample; also the decoded form of a replay frame.
struct ReplayFrame {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool right = false;
    bool left = false;
};

class Input {
public:
    virtual ~Input() = default;

    virtual void resetReplay();
    virtual ButtonState mouseLeft() const { return left_; }
    virtual ButtonState mouseRight() const { return right_; }
    virtual ButtonState keyO() const { return key(Key::O); }
    virtual ButtonState keyQ() const { return key(Key::Q); }
    virtual ButtonState keyR() const { return key(Key::R); }
    virtual ButtonState keyT() const { return key(Key::T); }
    virtual ButtonState keyY() const { return key(Key::Y); }
    virtual ButtonState keySpace() const { return key(Key::Space); }
    virtual ButtonState keyEscape() const { return key(Key::Escape); }
    // Any key, with the same edges and the same focus rule as the seven above.
    virtual ButtonState key(Key k) const { return keys_[static_cast<std::size_t>(k)]; }
    virtual std::int32_t mouseX() const { return mouseX_; }
    virtual std::int32_t mouseY() const { return mouseY_; }
    virtual std::int32_t wheelTimer() const { return wheelTimer_; }
    // 0 <= x <= screenWidth and 0 <= y <= screenHeight, both bounds inclusive.
    virtual bool isMouseInScreen() const;
    // Advances every state by one frame: 1, or 0 when a playback ran out.
    virtual std::int32_t update();

    // Plays the file at `path` (taken as it is) from the next update on; its
    // seed goes to the platform's generator. 0, or -1 when it cannot be
    // opened (or is larger than any recording), and then the next update
    // ends the playback at once.
    virtual std::int32_t loadReplay(const std::string& path);
    // Appends one frame per update from now on; the frame counter stays.
    virtual void startRecording();
    // Takes the four values into the header; while recording, writes
    // "new.rpy" and, with writeCopy, `copyName` too, and stops. The frames
    // are dropped either way.
    virtual void saveReplay(const std::string& copyName, std::int32_t seed, std::int32_t level,
                            std::int32_t chain, std::int32_t score, bool writeCopy);
    // Bit 0 left, bit 1 right, bits 2-11 x, bits 12-31 y; x and y are not masked.
    virtual std::uint32_t encodeFrame(const ReplayFrame& frame) const;
    virtual ReplayFrame decodeFrame(std::uint32_t value) const;

    // baseDir + "replay\" + name: the header, then the frames, little-endian,
    // written whole or not at all (an earlier file of the name stays when the
    // disk fails). A file that cannot be written is skipped without a word;
    // the result names the file as the platform does and says why, empty
    // once it is written.
    std::string writeReplay(const std::string& name);
    // The longest recording a replay file holds: 24 hours of frames at 50 a
    // second. A larger file is no recording and is not read.
    static constexpr std::int64_t LONGEST_REPLAY_BYTES = 20 + 4 * std::int64_t{24 * 60 * 60 * 50};
    // Opens a replay file for reading: its handle, or 0 with the file and why
    // in `problem`.
    static int openReplay(const std::string& path, std::string& problem);
    // Takes the next frame into `raw`; false, and playing ends, once none is left.
    bool playbackStep();

    // Replay state, public so that the recorder and scenes can reach it.
    bool recording = false;
    std::int32_t replayHeader[5] = {};  // seed, level, score, chain, reserved
    std::vector<std::uint32_t> frames;
    ReplayFrame raw;
    std::uint32_t frameCounter = 0;
    bool playing = false;
    // Each file the last saveReplay could not write, and why; empty when all were.
    std::vector<std::string> unsaved;

private:
    void updateButton(ButtonState& state, bool rawFlag);
    void sampleLive();

    static constexpr std::size_t keyCodes = 256;

    ButtonState left_, right_;
    // By scan code; every code is advanced, whether a Key names it or not.
    std::array<ButtonState, keyCodes> keys_{};
    std::int32_t mouseX_ = 0;
    std::int32_t mouseY_ = 0;
    std::int32_t wheelTimer_ = 0;
};

}  // namespace tx
