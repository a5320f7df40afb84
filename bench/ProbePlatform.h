#pragma once
// The real SDL backend with a scripted keyboard and mouse, and a watch on the
// draws it is handed: which of them could change no pixel, and whether such a
// draw still reached the renderer.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sdl/SdlPlatform.h"
#include "tx/DxLib.h"

namespace probe {

class ProbePlatform : public platform::SdlPlatform {
public:
    // ---- Scripted input ----
    bool holdSpace = false;
    int buttons = 0;  // MOUSE_INPUT_* bits
    int mouseX = -1, mouseY = -1;
    std::function<void()> onFlip;  // after each flip
    std::vector<std::int64_t>* flipEnds = nullptr;  // steady-clock nanoseconds as each flip returns
    // The wait as it was before the platform slept between readings: a busy spin.
    bool busySpin = false;

    // ---- What was drawn ----
    std::uint64_t draws = 0;            // draw calls handed over
    std::uint64_t invisible = 0;        // of those, ones that could change no pixel
    std::uint64_t invisibleRendered = 0;  // of those, ones that still reached the renderer
    std::uint64_t flips = 0;
    std::int64_t holdNs = 0;  // how long the flips were held to their point in the slot

    int GetHitKeyStateAll(char* keyStateBuf) override {
        const int result = SdlPlatform::GetHitKeyStateAll(keyStateBuf);
        if (holdSpace) keyStateBuf[tx::KEY_INPUT_SPACE] = 1;
        return result;
    }
    int GetMouseInput() override { return buttons | SdlPlatform::GetMouseInput(); }
    int GetMousePoint(int* x, int* y) override {
        if (mouseX < 0) return SdlPlatform::GetMousePoint(x, y);
        *x = mouseX;
        *y = mouseY;
        return 0;
    }
    // A headless window never has the focus; the scripted input stands in for a user's.
    int GetWindowActiveFlag() override { return 1; }

    int SetDrawBright(int red, int green, int blue) override {
        bright_ = red <= 0 && green <= 0 && blue <= 0 ? 0 : 1;
        return SdlPlatform::SetDrawBright(red, green, blue);
    }
    int SetDrawBlendMode(int blendMode, int blendParam) override {
        mode_ = blendMode;
        param_ = blendParam;
        return SdlPlatform::SetDrawBlendMode(blendMode, blendParam);
    }
    int DrawRotaGraph(int x, int y, double exRate, double angle, int graphHandle, int transFlag,
                      int turnFlag) override {
        int w = 0, h = 0;
        GetGraphSize(graphHandle, &w, &h);
        const double sw = w * exRate, sh = h * exRate;
        const double reach = std::sqrt(sw * sw + sh * sh) / 2.0 + 2.0;
        const bool offScreen = x + reach < 0 || y + reach < 0 || x - reach > 800 || y - reach > 600;
        const bool noSize = !(sw > 0) || !(sh > 0);
        const auto rendered = video().drawsRendered();
        const int result = SdlPlatform::DrawRotaGraph(x, y, exRate, angle, graphHandle, transFlag, turnFlag);
        count(clear(0xFFFFFF) || offScreen || noSize, rendered);
        return result;
    }
    int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int fillFlag) override {
        const bool noSize = x1 == x2 || y1 == y2;
        const auto rendered = video().drawsRendered();
        const int result = SdlPlatform::DrawBox(x1, y1, x2, y2, color, fillFlag);
        count(clear(color) || noSize, rendered);
        return result;
    }
    int DrawString(int x, int y, const char* text, unsigned int color, unsigned int edgeColor) override {
        const auto rendered = video().drawsRendered();
        const int result = SdlPlatform::DrawString(x, y, text, color, edgeColor);
        count(clear(color) || !text || !*text, rendered);
        return result;
    }
    void SleepUntilNextCount() override {
        if (!busySpin) SdlPlatform::SleepUntilNextCount();
    }
    int ScreenFlip() override {
        const int result = SdlPlatform::ScreenFlip();
        ++flips;
        holdNs += pacer().lastHoldNanoseconds();
        if (flipEnds)
            flipEnds->push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
        if (onFlip) onFlip();
        return result;
    }

private:
    // Whether the blend state in force lets a draw in this colour show at all.
    bool clear(unsigned int color) const {
        if (mode_ != 1 && mode_ != 2) return false;
        if (param_ <= 0) return true;
        return mode_ == 2 && (bright_ == 0 || (color & 0xFFFFFFu) == 0);
    }
    void count(bool cannotShow, std::uint64_t renderedBefore) {
        ++draws;
        if (!cannotShow) return;
        ++invisible;
        if (video().drawsRendered() != renderedBefore) ++invisibleRendered;
    }

    int mode_ = 0, param_ = 255, bright_ = 1;
};

}  // namespace probe
