#include "tx/Input.h"

#include <cstdlib>
#include <limits>

#include "platform/DxLib.h"
#include "tx/DxLib.h"

namespace tx {

namespace {

constexpr int screenWidth = 800;
constexpr int screenHeight = 600;
constexpr std::int64_t framesPerNotch = 30;
// The first updates of a recording or playback carry the click that started it.
constexpr std::uint32_t suppressedFrames = 3;

std::uint32_t packFrame(const ReplayFrame& f) {
    return (static_cast<std::uint32_t>(f.y) << 12) | (static_cast<std::uint32_t>(f.x) << 2) |
           (static_cast<std::uint32_t>(f.right) << 1) | static_cast<std::uint32_t>(f.left);
}

ReplayFrame unpackFrame(std::uint32_t v) {
    ReplayFrame f;
    f.left = (v & 1u) != 0;
    f.right = (v & 2u) != 0;
    f.x = static_cast<std::int32_t>((v >> 2) & 1023u);
    f.y = static_cast<std::int32_t>(v >> 12);
    return f;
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

    if (playing) {
        if (frameCounter < frames.size()) {
            raw = unpackFrame(frames[frameCounter]);
            ++frameCounter;
        } else {
            // The last played sample stays in raw for this one update.
            playing = false;
            result = 0;
        }
    } else {
        sampleLive();
    }

    updateButton(left_, raw.left);
    updateButton(right_, raw.right);
    updateButton(keyO_, CheckHitKey(KEY_INPUT_O) != 0);
    updateButton(keyQ_, CheckHitKey(KEY_INPUT_Q) != 0);
    updateButton(keyR_, CheckHitKey(KEY_INPUT_R) != 0);
    updateButton(keyT_, CheckHitKey(KEY_INPUT_T) != 0);
    updateButton(keyY_, CheckHitKey(KEY_INPUT_Y) != 0);
    updateButton(keySpace_, CheckHitKey(KEY_INPUT_SPACE) != 0);
    updateButton(keyEscape_, CheckHitKey(KEY_INPUT_ESCAPE) != 0);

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
        frames.push_back(packFrame({mouseX_, mouseY_, right_.down, left_.down}));
        frameCounter = static_cast<std::uint32_t>(frames.size() - 1);
    }
    return result;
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

}  // namespace tx
