#include "app/Game.h"

#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "platform/DxLib.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace tx {

LoopState loopState;

namespace {
// A frame this long took two slots: the door no longer draws, and drawing
// gives way to a close request.
constexpr auto kLateFrameMs = 2 * static_cast<std::int32_t>(FRAME_INTERVAL);
}  // namespace

bool fastForward() { return input->keySpace().down || input->wheelTimer() != 0; }

GcWatcher::~GcWatcher() { consoleLine("-------------GC-------------"); }

void Game::init() {
    TX_ASSERT("Game", setup.firstScene != nullptr);
    currentScene = setup.firstScene(options);
    TX_ASSERT("Game", currentScene != nullptr);
    currentScene->init();
}

void Game::run() {
    while (frame()) {
    }
}

bool Game::frame() {
    input->update();
    if (currentScene->tick() == 0) return false;
    if (currentScene->nextScene) {
        currentScene->cleanup();
        // Moved out first: the old scene owns the pointer being taken.
        std::unique_ptr<Scene> next = std::move(currentScene->nextScene);
        currentScene = std::move(next);
    }
    const std::int32_t lastEnd = loopState.lastFrameTime;
    waitFrame();
    objPool.updateAll();
    buttonPool.updateAll();
    ++loopState.frameCount;
    if (fastForwarding() && loopState.frameCount % FAST_FORWARD_DRAW_EVERY != 0) return true;
    // The door's wait is counted in frames: once a frame takes two slots,
    // drawing many sprites would stretch it, so the screen stays as it is
    // until the program ends.
    if (!currentScene->closing())
        loopState.closeUndrawn = false;
    else if (lastEnd != 0 && loopState.lastFrameTime - lastEnd >= kLateFrameMs)
        loopState.closeUndrawn = true;
    if (loopState.closeUndrawn) return true;
    objPool.drawAll();
    buttonPool.drawAll();
    ClearDrawScreen();
    drawingCut_ = false;
    setFlushStop(&Game::cutDrawing, this);
    flushQueue();
    setFlushStop(nullptr, nullptr);
    // Half a picture is not shown; the next frame draws a whole one.
    if (!drawingCut_) ScreenFlip();
    return true;
}

bool Game::cutDrawing(void* context) {
    // Only a frame already late looks: a quick one ends soon anyway.
    const auto since = static_cast<std::uint32_t>(GetNowCount()) - static_cast<std::uint32_t>(loopState.lastFrameTime);
    if (since < static_cast<std::uint32_t>(kLateFrameMs)) return false;
    Game& game = *static_cast<Game*>(context);
    game.drawingCut_ = game.currentScene->closeWaiting();
    return game.drawingCut_;
}

void Game::waitFrame() {
    LoopState& s = loopState;
    if (s.lastFrameTime == 0) s.lastFrameTime = GetNowCount();
    s.frameRemainder += FRAME_INTERVAL;
    const auto step = static_cast<std::int32_t>(s.frameRemainder);
    s.frameRemainder -= static_cast<float>(step);
    if (!fastForwarding()) {
        // Wrapping arithmetic: the millisecond clock may pass 2^31.
        const auto deadline =
            static_cast<std::uint32_t>(s.lastFrameTime) + static_cast<std::uint32_t>(step);
        const auto remaining =
            static_cast<std::int32_t>(deadline - static_cast<std::uint32_t>(GetNowCount()));
        if (remaining >= 4) WaitTimer(remaining - 3);
        // Each reading decides; between readings the platform sleeps to just
        // before the next tick instead of reading the clock all along.
        while (static_cast<std::uint32_t>(GetNowCount()) <= deadline) SleepUntilNextCount();
        FrameSlotStarted();
    }
    s.lastFrameTime = GetNowCount();
}

}  // namespace tx
