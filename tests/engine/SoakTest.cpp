// The title scene on the platform double for a million frames, driven by a
// seeded stream of random moves, clicks, wheel turns, Space and, now and
// then, Escape, which ends a run; the next run starts the scene again, as a
// new start of the program would. Every mode is reached many times, nothing
// fails, the sprite pool stays within bounds and the heap stops growing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/Game.h"
#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "programs/gallery/Gallery.h"
#include "programs/gallery/SceneTitle.h"
#include "tests/support/AllocationCounter.h"
#include "tx/Console.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

constexpr std::int64_t kFrames = 1'000'000;
constexpr std::int64_t kWarmUpFrames = 10'000;
constexpr std::int64_t kSampleEvery = 1'000;
constexpr std::size_t kPoolLimit = 300;
// What the heap in use may vary by between states of the scene once warm.
constexpr std::size_t kHeapSlack = 64 * 1024;

struct ButtonPlace {
    int x, y;
};
constexpr ButtonPlace kAlbumButtons[7] = {{56, 280}, {56, 368}, {56, 456}, {56, 544},
                                          {144, 544}, {232, 544}, {320, 544}};

// The console's lines, counted rather than kept: a million frames' worth
// would be most of the heap.
class CountingConsole : public tx::ConsoleSink {
public:
    CountingConsole() { tx::setConsoleSink(this); }
    ~CountingConsole() override { tx::setConsoleSink(nullptr); }
    CountingConsole(const CountingConsole&) = delete;
    CountingConsole& operator=(const CountingConsole&) = delete;
    void line(const std::string&) override { ++lines; }
    std::int64_t lines = 0;
};

// A person at the mouse and the keyboard, as random as a seeded generator is.
class Player {
public:
    explicit Player(fake::FakePlatform& platform) : platform_(platform) {}

    void act() {
        if (chance(0.02)) {
            if (chance(0.5)) {
                const ButtonPlace& place = kAlbumButtons[pick(7)];
                platform_.mouseX = place.x + pick(21) - 10;
                platform_.mouseY = place.y + pick(21) - 10;
            } else {
                platform_.mouseX = pick(900) - 50;
                platform_.mouseY = pick(700) - 50;
            }
        }
        hold(leftFrames_, 1, 0.03);
        hold(rightFrames_, 2, 0.008);
        if (chance(0.005)) platform_.wheel = (chance(0.5) ? 1 : -1) * (1 + pick(3));
        if (chance(0.004)) {
            if (platform_.keysDown.count(tx::KEY_INPUT_SPACE))
                platform_.keysDown.erase(tx::KEY_INPUT_SPACE);
            else
                platform_.keysDown.insert(tx::KEY_INPUT_SPACE);
        }
        platform_.keysDown.erase(tx::KEY_INPUT_ESCAPE);
        if (chance(1.0 / 15'000)) platform_.keysDown.insert(tx::KEY_INPUT_ESCAPE);
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // A button pressed now and then for a few frames.
    void hold(int& framesLeft, int bit, double p) {
        if (framesLeft > 0 && --framesLeft == 0) platform_.mouseButtons &= ~bit;
        if (framesLeft == 0 && chance(p)) {
            framesLeft = 1 + pick(5);
            platform_.mouseButtons |= bit;
        }
    }

    fake::FakePlatform& platform_;
    std::mt19937 random_{20261231};
    int leftFrames_ = 0;
    int rightFrames_ = 0;
};

TEST(Soak, AMillionRandomFramesOfTheTitleSceneHoldTheirBounds) {
    fake::FakePlatformScope fake;
    CountingConsole console;
    fake->recordCalls = false;
    tx::dxInit();
    tx::createGlobals();
    tx::baseDir = "/opt/tx\\";
    const std::string img = "/opt/tx\\data\\img\\";
    for (const char* name : {"title_back", "logo", "ptcl"}) fake->addImage(img + name + ".png", 800, 600);
    for (int album = 1; album <= 7; ++album) {
        const std::string n = std::to_string(album);
        fake->addImage(img + "album0" + n + ".png", 800, 600);
        fake->addImage(img + "s_album0" + n + ".png", 80, 80);
        fake->addImage(img + "s_album0" + n + "_on.png", 80, 80);
        fake->addImage(img + "title0" + n + ".png", 400, 40);
        fake->addImage(img + "belt0" + n + ".png", 320, 40);
    }
    fake->soundFiles = {"/opt/tx\\data\\snd\\PageA@22.wav", "/opt/tx\\data\\snd\\doorlock2.wav",
                        "/opt/tx\\data\\bgm\\ttttB.mp3"};
    tx::objPool.initPool(100);
    tx::buttonPool.initPool(5);

    Player player(*fake);
    std::int64_t frames = 0;
    int entered[3] = {};
    std::size_t largestPool = 0;
    std::vector<std::size_t> heap;  // sampled once warm
    heap.reserve(static_cast<std::size_t>(kFrames / kSampleEvery));
    // Round after round of the title scene in one run of the program.
    while (frames < kFrames) {
        tx::Game game(tx::gallerySetup());
        game.init();
        auto* scene = dynamic_cast<tx::SceneTitle*>(game.currentScene.get());
        ASSERT_NE(scene, nullptr);
        int mode = -1;
        bool running = true;
        while (running && frames < kFrames) {
            player.act();
            try {
                running = game.frame();
            } catch (const std::exception& e) {
                FAIL() << "frame " << frames << ": " << e.what();
            }
            ++frames;
            // The double's own records of sounds played and images deleted
            // are no part of what the engine holds.
            fake->clearRecords();
            fake->seeds.clear();
            fake->loopPositions.clear();
            if (scene->mode != mode) {
                mode = scene->mode;
                ++entered[mode];
            }
            largestPool = std::max(largestPool, tx::objPool.size());
            ASSERT_LE(tx::objPool.size(), kPoolLimit) << "frame " << frames;
            if (frames >= kWarmUpFrames && frames % kSampleEvery == 0) heap.push_back(fake::heapInUse());
        }
        game.currentScene.reset();
        tx::objPool.releaseAll();
        tx::buttonPool.releaseAll();
        tx::cache->clear();
    }

    EXPECT_GE(entered[tx::SceneTitle::MODE_INTRO], 20) << "runs started";
    EXPECT_GE(entered[tx::SceneTitle::MODE_MENU], 100) << "times in the gallery menu";
    EXPECT_GE(entered[tx::SceneTitle::MODE_ALBUM], 100) << "albums opened";
    ASSERT_GE(heap.size(), 100u);
    const auto middle = heap.begin() + static_cast<std::ptrdiff_t>(heap.size() / 2);
    const std::size_t earlier = *std::max_element(heap.begin(), middle);
    const std::size_t later = *std::max_element(middle, heap.end());
    EXPECT_LE(later, earlier + kHeapSlack) << "heap in use grew from " << earlier << " to " << later << " bytes";
    EXPECT_GT(console.lines, 0);
    RecordProperty("runs", entered[tx::SceneTitle::MODE_INTRO]);
    RecordProperty("albums_opened", entered[tx::SceneTitle::MODE_ALBUM]);
    RecordProperty("menus_entered", entered[tx::SceneTitle::MODE_MENU]);
    RecordProperty("largest_pool", static_cast<int>(largestPool));
    RecordProperty("heap_first_half_peak", static_cast<int>(earlier));
    RecordProperty("heap_second_half_peak", static_cast<int>(later));
}

}  // namespace
