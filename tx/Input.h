#pragma once
// Per-frame button, key, pointer and wheel state with press and release edges.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"

namespace tx {

struct ButtonState {
    bool pressed = false;
    bool down = false;
    bool released = false;
    bool wasDown = false;
};

// A key of the keyboard, as the platform names it: by its PC scan code, so
// the same key on every layout (Key::A is the key left of S).
using platform::Key;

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
    // The text typed since the last update, through the system's text input
    // (the keyboard's layout and an input method make the characters), in
    // the game's text encoding: UTF-8 in a game with TextEncoding::Utf8.
    // Backspace, Return and the arrows are keys, never text. Valid until the
    // next update; empty in most.
    virtual std::string_view typed() const { return {typed_, typedLength_}; }
    // 0 <= x <= screenWidth and 0 <= y <= screenHeight, both bounds inclusive.
    virtual bool isMouseInScreen() const;
    // Advances every state by one frame: 1, or 0 when a playback ran out.
    virtual std::int32_t update();

    // Plays the file at `path` (taken as it is) from the next update on; its
    // seed goes to the platform's generator. 0, or -1 when it cannot be
    // opened (or is larger than any recording), and then the next update
    // ends the playback at once. With replayKeys, the keys and the typed
    // text of a file that has them come from it too.
    virtual std::int32_t loadReplay(const std::string& path);
    // Appends one frame per update from now on; the frame counter stays.
    // With replayKeys each frame keeps the keys and the typed text as well.
    virtual void startRecording();
    // Takes the four values into the header; while recording, writes
    // "new.rpy" and, with writeCopy, `copyName` too, and stops. The frames
    // are dropped either way. The files go into replay\ beside the program,
    // or into userFolder's replay\ when that one takes no files.
    virtual void saveReplay(const std::string& copyName, std::int32_t seed, std::int32_t level,
                            std::int32_t chain, std::int32_t score, bool writeCopy);
    // Bit 0 left, bit 1 right, bits 2-11 x, bits 12-31 y; x and y are not masked.
    virtual std::uint32_t encodeFrame(const ReplayFrame& frame) const;
    virtual ReplayFrame decodeFrame(std::uint32_t value) const;

    // folder + name: the header, then the frames, little-endian, each frame
    // with its key bytes when the frames have them, written whole or not at
    // all (an earlier file of the name stays when the disk fails). A file
    // that cannot be written is skipped without a word; the result names the
    // file as the platform does and says why, empty once it is written.
    std::string writeReplay(const std::string& folder, const std::string& name);
    // The longest recording a replay file holds: 24 hours of frames at 50 a
    // second. A larger file is no recording and is not read.
    static constexpr std::int64_t LONGEST_REPLAY_FRAMES = std::int64_t{24 * 60 * 60 * 50};
    static constexpr std::int64_t LONGEST_REPLAY_BYTES = 20 + 4 * LONGEST_REPLAY_FRAMES;
    // The header's last word in a file whose frames carry keys: its bytes
    // spell "keys". Such a file may be twice as large: a frame takes six
    // bytes and one more for each key that goes down or up and each byte typed.
    static constexpr std::uint32_t KEYED_LAYOUT = 0x7379656B;
    static constexpr std::int64_t LONGEST_KEYED_REPLAY_BYTES = 20 + 8 * LONGEST_REPLAY_FRAMES;
    // Reads a replay file whole: true with its bytes, or false with the file
    // and why in `problem`. A file larger than the longest recording of its
    // kind is refused, however the system reports its size.
    static bool readReplay(const std::string& path, std::string& bytes, std::string& problem);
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
    // The game's choice (GameSetup::replayKeys): recordings keep the whole
    // keyboard and the typed text beside the mouse, and playbacks of files
    // that have them play them back, the live keys then ignored but Escape.
    bool replayKeys = false;
    // The frames carry keys: then keyBytes holds, frame after frame, the
    // number of keys that went down or up in it, their codes, the number of
    // bytes typed in it and those bytes, as the file holds them after each
    // frame's word.
    bool framesHaveKeys = false;
    std::vector<std::uint8_t> keyBytes;
    // The game's folder in the user's data folder (GameSetup::userFolder):
    // when replay\ beside the program is missing or may not be written (an
    // installed copy's), recordings go into its replay\, made when first
    // needed. Empty, or where the user has no data folder: beside the
    // program all the same.
    std::string userFolder;
    // The folder the last saveReplay wrote into when that was the user's,
    // as the system names it; else empty.
    std::string savedElsewhere;

private:
    static constexpr std::size_t keyCodes = 256;
    // A frame's typed text is at most this long less one, so that its
    // length takes one byte in a replay.
    static constexpr std::size_t typedRoom = 256;

    void updateButton(ButtonState& state, bool rawFlag);
    void sampleLive();
    void recordKeys();
    void playKeys();
    void readKeyedFrames(const std::string& bytes);
    bool writeKeyedFrames(int file) const;

    ButtonState left_, right_;
    // By scan code; every code is advanced, whether a Key names it or not.
    std::array<ButtonState, keyCodes> keys_{};
    std::int32_t mouseX_ = 0;
    std::int32_t mouseY_ = 0;
    std::int32_t wheelTimer_ = 0;
    char typed_[typedRoom] = {};
    std::size_t typedLength_ = 0;
    // Down (1) or up (0) by code: as the played file has them so far, and as
    // the last recorded frame left them.
    std::array<char, keyCodes> playedKeys_{};
    std::array<char, keyCodes> recordedKeys_{};
    std::size_t keyCursor_ = 0;  // the next frame's place in keyBytes
};

}  // namespace tx
