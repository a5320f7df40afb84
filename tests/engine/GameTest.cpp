#include "app/Game.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "programs/gallery/Gallery.h"
#include "programs/gallery/SceneTitle.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/CaseName.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

// A scene whose update is a script: returns what `step` returns (1 = go on).
class ScriptedScene : public tx::Scene {
public:
    explicit ScriptedScene(std::vector<std::string>& log, std::string name = "A")
        : log_(log), name_(std::move(name)) {}
    ~ScriptedScene() override { log_.push_back(name_ + ".destroyed"); }
    std::int32_t update() override {
        ++updates;
        log_.push_back(name_ + ".update");
        return step ? step(updates) : 1;
    }
    void init() override { log_.push_back(name_ + ".init"); }
    void cleanup() override { log_.push_back(name_ + ".cleanup"); }

    std::function<std::int32_t(int)> step;
    int updates = 0;

private:
    std::vector<std::string>& log_;
    std::string name_;
};

class GameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        tx::dxInit();
        fake->clearRecords();
        tx::createGlobals();
        auto scene = std::make_unique<ScriptedScene>(log);
        this->scene = scene.get();
        game.currentScene = std::move(scene);
    }

    // Runs frames until the scene stops or `limit` frames passed.
    int runFrames(int limit) {
        int frames = 0;
        while (frames < limit && game.frame()) ++frames;
        return frames;
    }
    // Whether the frame just run slept.
    bool frameWaited(std::size_t callsBefore) {
        for (std::size_t i = callsBefore; i < fake->calls.size(); ++i)
            if (fake->calls[i].rfind("WaitTimer(", 0) == 0) return true;
        return false;
    }

    fake::FakePlatformScope fake;
    std::vector<std::string> log;
    ScriptedScene* scene = nullptr;
    tx::Game game;
};

TEST_F(GameLoop, SleepsToThreeMillisecondsBeforeTheDeadlineThenSpinsPastIt) {
    // Every clock reading advances the fake clock by 1 ms.
    fake->now = 1000;
    game.waitFrame();
    // 1000 starts the slot, 1001 leaves 19 ms: sleep 16, then spin on 1018..1021.
    EXPECT_EQ(fake->callsStartingWith("WaitTimer("), std::vector<std::string>{"WaitTimer(16)"});
    EXPECT_EQ(fake->count("GetNowCount("), 2 + 4 + 1);
    EXPECT_EQ(tx::loopState.lastFrameTime, 1022);
}

TEST_F(GameLoop, SpinSleepsBetweenReadingsAndEndsOnTheFirstReadingPastTheDeadline) {
    fake->now = 1000;
    game.waitFrame();
    // Deadline 1020: the spin reads 1018, 1019 and 1020, sleeping after each, and stops on 1021;
    // the slot the flip is paced in starts there.
    const std::string read = "GetNowCount(0)", sleep = "SleepUntilNextCount()";
    EXPECT_EQ(fake->calls, (std::vector<std::string>{read, read, "WaitTimer(16)", read, sleep, read, sleep, read,
                                                     sleep, read, "FrameSlotStarted()", read}));
    EXPECT_EQ(tx::loopState.lastFrameTime, 1022);
}

TEST_F(GameLoop, ReadingsThatStandStillKeepTheSpinGoingUntilOnePassesTheDeadline) {
    // The slot began at 1000 (deadline 1020) and its work ran to 1019.
    tx::loopState.lastFrameTime = 1000;
    fake->clockStep = 0;
    fake->now = 1019;
    // A sleep that wakes before the tick half of the time, as a real one may.
    int sleeps = 0;
    fake->onSleepUntilNextCount = [&] {
        if (++sleeps % 2 == 0) ++fake->now;
    };
    // A spin that never sleeps would never see the clock move: end it, wrongly, after 100 readings.
    int reads = 0;
    fake->clock = [&] { return ++reads > 100 ? 5000 : static_cast<int>(fake->now); };
    game.waitFrame();
    EXPECT_EQ(fake->count("WaitTimer("), 0);
    // 1019 twice, 1020 twice, then 1021.
    EXPECT_EQ(fake->count("SleepUntilNextCount("), 4);
    EXPECT_EQ(tx::loopState.lastFrameTime, 1021);
}

// A machine that wakes the loop late ends the frame late, on the first reading
// after the wake: the lateness is taken, never made up by reading on and on.
struct LateWakeCase {
    const char* name;
    int afterTimer;      // ms the coarse sleep ends late
    int afterTickSleep;  // ms each sleep between readings ends late
    int reads;           // clock readings in the wait
    int end;             // the frame's end reading
};
void PrintTo(const LateWakeCase& c, std::ostream* out) { *out << c.name; }

class GameLateWake : public GameLoop, public ::testing::WithParamInterface<LateWakeCase> {};

TEST_P(GameLateWake, EndsOnTheReadingAfterTheWake) {
    const LateWakeCase& c = GetParam();
    fake->now = 1000;
    fake->onWait = [&](int) { fake->now += static_cast<std::uint32_t>(c.afterTimer); };
    fake->onSleepUntilNextCount = [&] { fake->now += static_cast<std::uint32_t>(c.afterTickSleep); };
    game.waitFrame();
    EXPECT_EQ(fake->callsStartingWith("WaitTimer("), std::vector<std::string>{"WaitTimer(16)"});
    EXPECT_EQ(fake->count("GetNowCount("), c.reads);
    EXPECT_EQ(tx::loopState.lastFrameTime, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Wakes, GameLateWake,
    ::testing::Values(
        // 1001 leaves 19 ms; the sleep of 16 ends at 1024, past the deadline 1020.
        LateWakeCase{"CoarseSleepPastDeadline", 6, 0, 2 + 1 + 1, 1025},
        // The sleep ends at 1018; the first sleep to the next tick ends at 1022.
        LateWakeCase{"TickSleepPastDeadline", 0, 3, 2 + 2 + 1, 1023}),
    casename::byName);

TEST_F(GameLoop, PacedFramesLastAtLeastTwentyOneMilliseconds) {
    fake->clockStep = 0;
    int reads = 0;
    // A real millisecond clock seen through a coarse sleep: each reading 0.25 ms apart.
    fake->clock = [&] { return 5000 + (reads++) / 4 + static_cast<int>(fake->now) - 1000; };
    std::vector<int> ends;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(game.frame());
        ends.push_back(tx::loopState.lastFrameTime);
    }
    for (std::size_t i = 1; i < ends.size(); ++i) {
        EXPECT_GE(ends[i] - ends[i - 1], 21) << "frame " << i;
        EXPECT_LE(ends[i] - ends[i - 1], 22) << "frame " << i;
    }
}

TEST_F(GameLoop, OverrunFrameNeitherSleepsNorCatchesUp) {
    scene->step = [&](int n) {
        if (n == 3) fake->now += 35;  // this frame's work takes 35 ms
        return 1;
    };
    runFrames(2);
    const int endOfSecond = tx::loopState.lastFrameTime;
    fake->clearRecords();
    runFrames(1);
    EXPECT_EQ(fake->count("WaitTimer("), 0);
    EXPECT_EQ(fake->count("SleepUntilNextCount("), 0);
    // The remaining-time reading, one spin reading already past the deadline, the end reading.
    EXPECT_EQ(fake->count("GetNowCount("), 3);
    EXPECT_GT(tx::loopState.lastFrameTime, endOfSecond + 35);

    // The next slot is measured from the late frame's end, with a full sleep again.
    fake->clearRecords();
    runFrames(1);
    EXPECT_EQ(fake->callsStartingWith("WaitTimer("), std::vector<std::string>{"WaitTimer(16)"});
}

TEST_F(GameLoop, DeadlinePastTheSignedLimitStillWaits) {
    fake->now = 2147483640u;  // the slot's deadline lies beyond 2^31
    game.waitFrame();
    EXPECT_EQ(fake->callsStartingWith("WaitTimer("), std::vector<std::string>{"WaitTimer(16)"});
    EXPECT_EQ(static_cast<std::uint32_t>(tx::loopState.lastFrameTime), 2147483640u + 22u);
}

TEST_F(GameLoop, HoldingSpaceSkipsEveryWaitAndDrawsEveryTwentiethFrame) {
    fake->keysDown.insert(tx::KEY_INPUT_SPACE);
    ASSERT_EQ(runFrames(40), 40);
    EXPECT_EQ(scene->updates, 40);
    EXPECT_EQ(fake->count("WaitTimer("), 0);
    // Unpaced flips are not held to a point in a slot.
    EXPECT_EQ(fake->count("FrameSlotStarted("), 0);
    EXPECT_EQ(fake->flips, 2);
    EXPECT_EQ(fake->count("ClearDrawScreen("), 2);

    // Released: the very next frame is paced and drawn.
    fake->keysDown.clear();
    fake->clearRecords();
    runFrames(1);
    EXPECT_EQ(fake->count("WaitTimer("), 1);
    EXPECT_EQ(fake->count("FrameSlotStarted("), 1);
    EXPECT_EQ(fake->flips, 1);
}

TEST_F(GameLoop, OneWheelNotchFastForwardsThirtyFrames) {
    fake->wheel = 1;
    std::vector<bool> waited;
    for (int i = 0; i < 32; ++i) {
        const std::size_t before = fake->calls.size();
        ASSERT_TRUE(game.frame());
        waited.push_back(frameWaited(before));
    }
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(waited[static_cast<std::size_t>(i)]) << "frame " << i + 1;
    EXPECT_TRUE(waited[30]);
    EXPECT_TRUE(waited[31]);
}

TEST_F(GameLoop, WithoutFastForwardSpaceAndTheWheelLeaveEveryFramePacedAndDrawn) {
    game.setup.fastForward = false;
    fake->keysDown.insert(tx::KEY_INPUT_SPACE);
    fake->wheel = 3;
    ASSERT_EQ(runFrames(40), 40);
    EXPECT_EQ(fake->count("WaitTimer("), 40);
    EXPECT_EQ(fake->flips, 40);
    // The game still sees the key and the wheel as they are.
    EXPECT_TRUE(tx::input->keySpace().down);
    EXPECT_GT(tx::input->wheelTimer(), 0);
}

TEST_F(GameLoop, RecordsQueuedInUndrawnFramesAreDrawnInOrderWithTheNextDrawnFrame) {
    fake->keysDown.insert(tx::KEY_INPUT_SPACE);
    scene->step = [](int n) {
        tx::queueBox(0, 0, 0, 10, 10, 0xFFFFFF, 1, tx::DX_BLENDMODE_ALPHA, n, 255);
        return 1;
    };
    runFrames(20);
    ASSERT_EQ(fake->boxDraws.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(fake->boxDraws[static_cast<std::size_t>(i)].state.blendParam, i + 1);
    EXPECT_EQ(fake->flips, 1);
}

TEST_F(GameLoop, FirstTickOfZeroEndsBeforeAnythingElse) {
    scene->step = [](int) { return 0; };
    game.run();
    EXPECT_EQ(scene->updates, 1);
    EXPECT_EQ(fake->count("GetNowCount("), 0);
    EXPECT_EQ(fake->count("WaitTimer("), 0);
    EXPECT_EQ(fake->flips, 0);
    EXPECT_EQ(tx::loopState.frameCount, 0);
}

TEST_F(GameLoop, WindowGoneEndsTheLoopWithoutAnUpdate) {
    fake->processMessageResult = -1;
    game.run();
    EXPECT_EQ(scene->updates, 0);
    EXPECT_EQ(fake->flips, 0);
}

TEST_F(GameLoop, SceneSwitchCleansUpAfterTheLastTickAndTicksTheNewSceneNextFrame) {
    ScriptedScene* second = nullptr;
    scene->step = [&](int n) {
        if (n == 2) {
            auto next = std::make_unique<ScriptedScene>(log, "B");
            second = next.get();
            scene->nextScene = std::move(next);
        }
        return 1;
    };
    runFrames(3);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(game.currentScene.get(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"A.update", "A.update", "A.cleanup", "A.destroyed", "B.update"}));
}

TEST_F(GameLoop, ScreenShowsTheObjectsAfterTheirUpdateAndTheWaitComesBeforeIt) {
    tx::objPool.initPool(1);
    tx::Obj* sprite = tx::objPool.acquire();
    sprite->reset();
    sprite->free = false;
    sprite->x = 100;
    sprite->vx = 5;
    sprite->hasImage = true;
    sprite->image = 77;
    fake->clearRecords();
    scene->step = [&](int) {
        tx::queueBox(0, 0, 0, 1, 1, 0, 1, 0, 255, 255);
        fake->calls.push_back("scene");
        return 1;
    };
    runFrames(1);
    ASSERT_EQ(fake->graphDraws.size(), 1u);
    EXPECT_EQ(fake->graphDraws[0].x, 105);
    const int update = fake->indexOf("scene");
    const int wait = fake->indexOf("WaitTimer(");
    const int clear = fake->indexOf("ClearDrawScreen(");
    const int box = fake->indexOf("DrawBox(");
    const int flip = fake->indexOf("ScreenFlip(");
    EXPECT_LT(update, wait);
    EXPECT_LT(wait, clear);
    EXPECT_LT(clear, box);
    EXPECT_LT(box, flip);
}

// Closes as the program's scenes do: Escape, the door, 80 more updates.
class DoorScene : public tx::Scene {
public:
    std::int32_t update() override { return stepCloseSequence(countdown) ? 1 : 0; }
    void init() override {}
    void cleanup() override {}
    std::int32_t countdown = -1;
};

struct DoorCase {
    const char* name;
    int drawMs;            // what one drawn frame costs
    int flipsWhileClosing;
};
void PrintTo(const DoorCase& c, std::ostream* out) { *out << c.name; }

class GameDoor : public GameLoop, public ::testing::WithParamInterface<DoorCase> {};

// However long drawing takes, Escape ends the program 80 updates later in
// about 80 slots: frames that take two slots are no longer drawn meanwhile.
TEST_P(GameDoor, TheDoorWaitsItsFramesNotItsDraws) {
    tx::baseDir = "/opt/tx\\";
    fake->soundFiles = {"/opt/tx\\data\\snd\\doorlock2.wav"};
    game.currentScene = std::make_unique<DoorScene>();
    // A millisecond a reading, and each drawn frame costs its time.
    std::int64_t reads = 0;
    fake->clock = [&] { return static_cast<int>(1000 + ++reads + GetParam().drawMs * fake->count("ScreenFlip(")); };
    ASSERT_EQ(runFrames(5), 5);
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    const int flipsBefore = fake->count("ScreenFlip(");
    EXPECT_EQ(runFrames(200), 80);
    EXPECT_EQ(fake->count("ScreenFlip(") - flipsBefore, GetParam().flipsWhileClosing);
    EXPECT_EQ(fake->played.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Draws, GameDoor,
                         ::testing::Values(DoorCase{"Quick", 0, 80}, DoorCase{"TakingASlot", 19, 80},
                                           DoorCase{"TakingTwoSlots", 45, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// That many sprites in the pool, each showing an image.
void showSprites(int count) {
    tx::objPool.initPool(count);
    for (int i = 0; i < count; ++i) {
        tx::Obj* sprite = tx::objPool.acquire();
        sprite->reset();
        sprite->free = false;
        sprite->hasImage = true;
        sprite->image = 77;
    }
}

// A crowd of sprites, each draw costing a millisecond: frames far past their
// slot. A request made while one is drawn cuts it short, where the scene closes.
enum class Request { Escape, CloseButton };
struct CrowdCase {
    const char* name;
    bool sceneCloses;
    Request request;
    int drawMs;  // what one sprite's draw costs
    bool cut;
};
void PrintTo(const CrowdCase& c, std::ostream* out) { *out << c.name; }

class GameCrowd : public GameLoop, public ::testing::WithParamInterface<CrowdCase> {};

TEST_P(GameCrowd, RequestCutsTheFrameAndTheDoorFollows) {
    const CrowdCase& c = GetParam();
    constexpr int kSprites = 1000;
    tx::baseDir = "/opt/tx\\";
    fake->soundFiles = {"/opt/tx\\data\\snd\\doorlock2.wav"};
    if (c.sceneCloses) game.currentScene = std::make_unique<DoorScene>();
    showSprites(kSprites);
    std::int64_t reads = 0;
    fake->clock = [&] { return static_cast<int>(1000 + ++reads + c.drawMs * static_cast<std::int64_t>(fake->graphDraws.size())); };
    ASSERT_EQ(runFrames(1), 1);
    ASSERT_EQ(fake->graphDraws.size(), static_cast<std::size_t>(kSprites));

    // The request comes once this frame has drawn 300 sprites.
    fake->onNoteMessages = [&] {
        if (fake->graphDraws.size() < kSprites + 300) return;
        if (c.request == Request::Escape)
            fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
        else
            fake->closeRequested = true;
    };
    const int flipsBefore = fake->count("ScreenFlip(");
    const int pumpsBefore = fake->count("ProcessMessage()");
    const int looksBefore = fake->count("NoteMessages()");
    ASSERT_EQ(runFrames(1), 1);
    const auto drawn = fake->graphDraws.size() - kSprites;
    // Drawing only looks at the messages: the frame's one pump is its tick's.
    EXPECT_EQ(fake->count("ProcessMessage()") - pumpsBefore, 1);
    if (c.cut) {
        // Asked at every 256th draw once two slots late: the second ask sees it.
        EXPECT_EQ(drawn, 2u * tx::FLUSH_STOP_EVERY);
        EXPECT_EQ(fake->count("NoteMessages()") - looksBefore, 2);
        EXPECT_EQ(fake->count("ScreenFlip(") - flipsBefore, 0) << "half a picture shown";
        for (int layer = 0; layer < tx::QUEUE_LAYERS; ++layer) EXPECT_EQ(tx::queuedCount(layer), 0);
        // The door: 80 updates, nothing drawn meanwhile, one door sound.
        const auto drawsBefore = fake->graphDraws.size();
        EXPECT_EQ(runFrames(200), 80);
        EXPECT_EQ(fake->count("ScreenFlip(") - flipsBefore, 0);
        EXPECT_EQ(fake->graphDraws.size(), drawsBefore);
        EXPECT_EQ(fake->played.size(), 1u);
    } else {
        EXPECT_EQ(drawn, static_cast<std::size_t>(kSprites));
        EXPECT_EQ(fake->count("ScreenFlip(") - flipsBefore, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, GameCrowd,
    ::testing::Values(CrowdCase{"Escape", true, Request::Escape, 1, true},
                      CrowdCase{"CloseButton", true, Request::CloseButton, 1, true},
                      // A scene that does not close on Escape draws on.
                      CrowdCase{"EscapeWithoutADoor", false, Request::Escape, 1, false},
                      // A frame within its slots is never interrupted.
                      CrowdCase{"QuickFrame", true, Request::Escape, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLoop, QuickFramesPumpMessagesOncePerFrame) {
    showSprites(600);
    game.currentScene = std::make_unique<DoorScene>();
    ASSERT_EQ(runFrames(3), 3);
    EXPECT_EQ(fake->count("ProcessMessage()"), 3);
    EXPECT_EQ(fake->count("ScreenFlip("), 3);
}

TEST(GcWatcher, SaysSoWhenItGoesAway) {
    fake::ConsoleCapture out;
    { tx::GcWatcher watcher; }
    EXPECT_EQ(out.lines, std::vector<std::string>{"-------------GC-------------"});
}

}  // namespace

namespace {

// The real scene through the real loop: once the gallery runs, a frame costs no heap.
TEST(GameSteadyState, GalleryFramesAllocateNothing) {
    fake::FakePlatformScope fake;
    fake::ConsoleCapture console;
    tx::dxInit();
    tx::createGlobals();
    tx::baseDir = "/opt/tx\\";
    for (const char* name : {"title_back", "logo", "title01", "belt01", "ptcl", "s_album01", "s_album01_on"})
        fake->addImage(std::string("/opt/tx\\data\\img\\") + name + ".png", 80, 80);
    fake->soundFiles = {"/opt/tx\\data\\snd\\PageA@22.wav"};
    tx::objPool.initPool(100);
    tx::buttonPool.initPool(5);
    tx::Game game(tx::gallerySetup());
    game.init();
    // Through the intro, and far enough into the gallery that every image
    // it uses is cached and the draw queue has its size.
    fake->keysDown.insert(tx::KEY_INPUT_SPACE);
    for (int i = 0; i < 800; ++i) ASSERT_TRUE(game.frame());
    fake->keysDown.clear();
    fake->mouseX = 56;  // over album 1, so the hover swap runs too
    fake->mouseY = 280;
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(game.frame());
    ASSERT_EQ(tx::objPool.size(), 100u) << "the measured frames must not grow the pool";

    fake->recordCalls = false;
    {
        fake::AllocationScope heap;
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(game.frame());
        EXPECT_EQ(heap.count(), 0u);
    }
    EXPECT_EQ(tx::objPool.size(), 100u);
    EXPECT_GT(fake->flips, 0);
}

}  // namespace
