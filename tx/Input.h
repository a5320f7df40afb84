#pragma once
// Per-frame button, key, pointer and wheel state with press and release edges.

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
    virtual ButtonState keyO() const { return keyO_; }
    virtual ButtonState keyQ() const { return keyQ_; }
    virtual ButtonState keyR() const { return keyR_; }
    virtual ButtonState keyT() const { return keyT_; }
    virtual ButtonState keyY() const { return keyY_; }
    virtual ButtonState keySpace() const { return keySpace_; }
    virtual ButtonState keyEscape() const { return keyEscape_; }
    virtual std::int32_t mouseX() const { return mouseX_; }
    virtual std::int32_t mouseY() const { return mouseY_; }
    virtual std::int32_t wheelTimer() const { return wheelTimer_; }
    // 0 <= x <= screenWidth and 0 <= y <= screenHeight, both bounds inclusive.
    virtual bool isMouseInScreen() const;
    // Advances every state by one frame: 1, or 0 when a playback ran out.
    virtual std::int32_t update();

    // Plays the file at `path` (taken as it is) from the next update on; its
    // seed goes to the platform's generator. 0, or -1 when it cannot be
    // opened, and then the next update ends the playback at once.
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

    // baseDir + "replay\" + name: the header, then the frames, little-endian.
    // A file that cannot be opened is skipped without a word.
    void writeReplay(const std::string& name);
    // Takes the next frame into `raw`; false, and playing ends, once none is left.
    bool playbackStep();

    // Replay state, public so that the recorder and scenes can reach it.
    bool recording = false;
    std::int32_t replayHeader[5] = {};  // seed, level, score, chain, reserved
    std::vector<std::uint32_t> frames;
    ReplayFrame raw;
    std::uint32_t frameCounter = 0;
    bool playing = false;

private:
    void updateButton(ButtonState& state, bool rawFlag);
    void sampleLive();

    ButtonState left_, right_, keyO_, keyQ_, keyR_, keyT_, keyY_, keySpace_, keyEscape_;
    std::int32_t mouseX_ = 0;
    std::int32_t mouseY_ = 0;
    std::int32_t wheelTimer_ = 0;
};

}  // namespace tx
