#pragma once
// The frame loop: input, scene, wait, pools, draw. One frame flows in that
// direction only; nothing later in the frame feeds back into an earlier step.

#include <cstdint>
#include <memory>
#include <utility>

#include "app/GameSetup.h"
#include "scenes/Scene.h"

namespace tx {

// One set per process; zero until the first frame.
struct LoopState {
    std::int32_t frameCount = 0;     // frames that passed the scene's tick
    std::int32_t lastFrameTime = 0;  // clock at the end of the last wait; 0 = not yet taken
    float frameRemainder = 0.0f;     // fraction of a millisecond carried to the next frame
    bool closeUndrawn = false;       // the door closes without drawing: frames ran late
};
extern LoopState loopState;

constexpr float FRAME_INTERVAL = 20.0f;
// In fast-forward only every this many frames is drawn.
constexpr std::int32_t FAST_FORWARD_DRAW_EVERY = 20;

// Space held, or a wheel notch still counting down.
bool fastForward();

// Writes a line when it goes away; a probe for when objects are collected.
class GcWatcher {
public:
    GcWatcher() = default;
    ~GcWatcher();
    GcWatcher(const GcWatcher&) = delete;
    GcWatcher& operator=(const GcWatcher&) = delete;
};

class Game {
public:
    Game() = default;
    explicit Game(GameSetup setup, Options options = {}) : setup(std::move(setup)), options(std::move(options)) {}
    virtual ~Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Builds and initialises the setup's first scene.
    virtual void init();
    // Returns once the scene's tick gives 0.
    virtual void run();
    // Sleeps to about 3 ms before the frame's deadline, then spins onto it.
    virtual void waitFrame();

    // One pass of the loop; false when the scene asked to stop.
    bool frame();
    // Asked while a frame draws: a frame slow to draw gives way to a close
    // request, so that the door does not wait for the rest of its sprites.
    static bool cutDrawing(void* game);
    // fastForward(), where the setup allows it.
    bool fastForwarding() const { return setup.fastForward && fastForward(); }

    GameSetup setup;
    Options options;  // the command line the first scene is built from
    std::unique_ptr<Scene> currentScene;

private:
    bool drawingCut_ = false;  // this frame's drawing gave way to a close request
};

}  // namespace tx
