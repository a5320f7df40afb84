/*
 * Runs the gallery's title scene against a fake platform and checks it update by update: the timed
 * intro, the menu with its seven album buttons, the album view, the closing countdown and cleanup.
 * The fixture registers fake images and sounds, then plays frames in a fixed order: input, scene
 * tick, pool updates, drawing, queue flush. Tests either run whole frames or stop between the tick
 * and the pool updates, where values set by the scene have not yet been moved or faded by the
 * sprites. Results are read from the scene's own fields, the pools, the console lines and the
 * calls, draws and sounds recorded by the fake. Many expected numbers therefore depend on how many
 * updates have passed, counting those spent on clicks.
 */
#include "programs/gallery/SceneTitle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

const std::string kBase = "C:\\gallery\\";
std::string imagePath(const std::string& name) { return kBase + "data\\img\\" + name + ".png"; }
std::string soundPath(const std::string& name) { return kBase + "data\\snd\\" + name; }
// Stops at the comma after the path, so a search for it does not depend on the remaining arguments
// of the call.
const std::string kMusicLoad = "LoadSoundMem(" + kBase + "data\\bgm\\ttttB.mp3,";

constexpr int kBeltWidth = 300;
constexpr int kButtonSize = 80;
// Length of the intro in updates: update 750 is the last one of the intro and leaves the scene in
// menu mode, and update 751 is the first one run by the menu.
constexpr int kIntroUpdates = 750;

// Takes a format with one int conversion. snprintf cuts off whatever exceeds the buffer; the
// longest text built here, "make cache:s_album0%d_on", needs 24 of the 32 bytes including the
// terminator.
std::string numbered(const char* format, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

class SceneTitleTest : public ::testing::Test {
protected:
    // Prepares the globals, pools and files but leaves scene.init() to the tests or to SetUp() of
    // the derived fixtures, so a test can still change files, flags or input before the scene
    // reads them.
    SceneTitleTest() {
        tx::dxInit();
        tx::baseDir = kBase;
        tx::createGlobals();
        // A fixed seed makes the random particle positions repeat from run to run.
        tx::seedRandomUnit(42);
        tx::objPool.initPool(100);
        // Five slots are fewer than the seven album buttons, so init() forces this pool to grow;
        // the index and console expectations of the init tests rest on that.
        tx::buttonPool.initPool(5);

        // The sizes matter to later results: the belt width sets the spacing of the belts, and the
        // button size gives the buttons an area that can be clicked.
        fake->addImage(imagePath("title_back"), 800, 600);
        fake->addImage(imagePath("logo"), 400, 200);
        fake->addImage(imagePath("ptcl"), 16, 16);
        for (int n = 1; n <= 7; ++n) {
            fake->addImage(imagePath(numbered("title%02d", n)), 320, 60);
            fake->addImage(imagePath(numbered("belt%02d", n)), kBeltWidth, 40);
            fake->addImage(imagePath(numbered("album0%d", n)), 600, 450);
            fake->addImage(imagePath(numbered("s_album0%d", n)), kButtonSize, kButtonSize);
            fake->addImage(imagePath(numbered("s_album0%d_on", n)), kButtonSize, kButtonSize);
        }
        fake->soundFiles.insert(soundPath("PageA@22.wav"));
        fake->soundFiles.insert(soundPath("doorlock2.wav"));
        fake->soundFiles.insert(kBase + "data\\bgm\\ttttB.mp3");
        // Drops what the set-up calls recorded, so the tests count from the scene's own first
        // call.
        fake->clearRecords();
    }

    // One frame as the main loop runs it, split where tests look inside.
    int beginFrame() {
        // Calls and draws are emptied here, so counts and draw lookups cover a single frame. The
        // list of played sounds is left alone and keeps growing through the test.
        fake->calls.clear();
        fake->graphDraws.clear();
        fake->boxDraws.clear();
        // Input is read ahead of the tick, so the scene sees a key or right button in the frame
        // where it is set. The buttons update after the tick, which is why their clicks reach the
        // scene one update later.
        tx::input->update();
        return scene.tick();
    }
    // With draw set to false the pools still move and fade, but the queue is not flushed, so
    // whatever the tick queued stays there for the next drawn frame.
    void endFrame(bool draw = true) {
        tx::objPool.updateAll();
        tx::buttonPool.updateAll();
        if (!draw) return;
        tx::objPool.drawAll();
        tx::buttonPool.drawAll();
        tx::flushQueue();
    }
    int frame(bool draw = true) {
        const int result = beginFrame();
        // A result of 0 ends the program, so the sprites are neither updated nor drawn in that
        // frame.
        if (result != 0) endFrame(draw);
        return result;
    }
    void run(int n) {
        // A failed ASSERT leaves only run(), not the test that called it; the caller goes on with
        // fewer updates than it asked for, and its later checks may fail as a consequence.
        for (int i = 0; i < n; ++i) ASSERT_EQ(frame(), 1);
    }
    // Must be called on a freshly initialised scene, since it counts the full 750 updates from the
    // start.
    void runIntro() {
        run(kIntroUpdates);
        ASSERT_EQ(scene.mode, tx::SceneTitle::MODE_MENU);
    }

    // A left click over button k made in the next frame; the scene sees it one update later.
    void clickButtonFrame(int k) {
        fake->mouseX = static_cast<int>(scene.albumButtons[k]->x);
        fake->mouseY = static_cast<int>(scene.albumButtons[k]->y);
        fake->mouseButtons = tx::MOUSE_INPUT_LEFT;
        frame();
        // The pointer goes back to (0, 0), which lies outside the buttons: the nearest column is
        // centred on x = 56 with 80-pixel images. Later frames thus neither hover nor click.
        fake->mouseButtons = 0;
        fake->mouseX = 0;
        fake->mouseY = 0;
    }
    // The scene reacts within this same frame, unlike a click on a button, so callers can check
    // the new mode at once.
    void rightClickFrame() {
        fake->mouseButtons = tx::MOUSE_INPUT_RIGHT;
        frame();
        fake->mouseButtons = 0;
    }
    // Menu reached, album k opened by the last update (album-view update 0 done).
    void openAlbumFromMenu(int k) {
        // Opening takes two updates: the button latches the click in the first, and the scene acts
        // on it in the second. Both still count as menu updates, which matters to tests that count
        // particles.
        clickButtonFrame(k);
        ASSERT_EQ(frame(), 1);
        ASSERT_EQ(scene.mode, tx::SceneTitle::MODE_ALBUM);
        ASSERT_EQ(scene.openAlbum, k);
    }

    int handle(const std::string& name) { return tx::cache->getImage(name); }
    int pageSound() { return tx::cache->getSound("PageA@22.wav"); }
    // Counts over the whole test so far, not just the last frame, because beginFrame() does not
    // empty the list.
    int plays(int soundHandle) {
        int n = 0;
        for (int h : fake->played) n += h == soundHandle;
        return n;
    }
    // Blend parameter of the first image drawn with the handle this frame, -1 if none.
    int drawnAlpha(int imageHandle) {
        for (const auto& d : fake->graphDraws)
            if (d.handle == imageHandle) return d.state.blendParam;
        return -1;
    }
    // The pointer leads into the list that beginFrame() clears, so it must be fetched again after
    // each frame; it is null if the image was not drawn.
    const fake::GraphDraw* drawnWith(int imageHandle) {
        for (const auto& d : fake->graphDraws)
            if (d.handle == imageHandle) return &d;
        return nullptr;
    }
    // Recognises the dimming box by its full-window size and its colour 0; the intro's white box
    // covers the same area but is passed over. One entry per box lets a comparison check the
    // number of boxes as well as their strength.
    std::vector<int> dimmingBoxAlphas() {
        std::vector<int> out;
        for (const auto& b : fake->boxDraws)
            if (b.x1 == 0 && b.y1 == 0 && b.x2 == 800 && b.y2 == 600 && b.color == 0 && b.fillFlag == 1)
                out.push_back(b.state.blendParam);
        return out;
    }
    // Layer 1 is enough to tell particles from the scene's other sprites, which sit on layers 0, 4
    // and 5; the buttons live in a pool of their own.
    int particlesAlive() {
        int n = 0;
        for (std::size_t i = 0; i < tx::objPool.size(); ++i) {
            const tx::Obj& o = tx::objPool.at(i);
            n += !o.free && o.layer == 1;
        }
        return n;
    }
    std::vector<tx::Obj*> belts() {
        std::vector<tx::Obj*> out(std::begin(scene.upperBelts), std::end(scene.upperBelts));
        out.insert(out.end(), std::begin(scene.lowerBelts), std::end(scene.lowerBelts));
        return out;
    }

    // Declared first, so the fake platform is in place before the scene is constructed and is
    // destroyed after it.
    fake::FakePlatformScope fake;
    fake::ConsoleCapture console;
    tx::SceneTitle scene;
};

// ---------------------------------------------------------------------------

class SceneTitleInit : public SceneTitleTest {};

TEST_F(SceneTitleInit, AcquiresObjectsInOrder) {
    scene.init();
    // The pools hand out index 1 first, and the button pool grows at its sixth acquire.
    std::vector<tx::Obj*> expectedSprites = {scene.background,    scene.logo,          scene.albumTitle,
                                             scene.upperBelts[0], scene.lowerBelts[0], scene.upperBelts[1],
                                             scene.lowerBelts[1], scene.upperBelts[2], scene.lowerBelts[2],
                                             scene.albumPicture};
    // Index 0 is handed out last, so the ten sprites occupy indices 1 to 10. Finding 0 and 11
    // still free shows that init() took no further sprite.
    for (std::size_t i = 0; i < expectedSprites.size(); ++i)
        EXPECT_EQ(&tx::objPool.at(i + 1), expectedSprites[i]) << "sprite index " << i + 1;
    EXPECT_TRUE(tx::objPool.at(0).free);
    EXPECT_TRUE(tx::objPool.at(11).free);

    // The first five acquires empty the original pool in the order 1, 2, 3, 4, 0. The sixth
    // doubles it to ten slots, and the last two buttons get 5 and 6.
    const std::size_t buttonIndex[7] = {1, 2, 3, 4, 0, 5, 6};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(&tx::buttonPool.at(buttonIndex[k]), scene.albumButtons[k]) << k;
    EXPECT_EQ(tx::buttonPool.size(), 10u);
}

TEST_F(SceneTitleInit, LoadsImagesAndPrintsInAcquisitionOrder) {
    // Removes the lines printed while the fixture was set up, such as those of the first pool
    // creation.
    console.lines.clear();
    scene.init();
    std::vector<std::string> expected = {"make cache:title_back", "make cache:logo", "make cache:title01",
                                         "make cache:belt01"};
    for (int n = 1; n <= 7; ++n) {
        // The pool grows when the sixth button is acquired, before that button's images are
        // loaded, so its two messages come between the images of buttons 5 and 6.
        if (n == 6) {
            expected.push_back("createActors:5");
            expected.push_back("createActors:10");
        }
        expected.push_back(numbered("make cache:s_album0%d", n));
        expected.push_back(numbered("make cache:s_album0%d_on", n));
    }
    EXPECT_EQ(console.lines, expected);
    // Seven buttons share this sound and six belts share belt01, yet a single load of each is
    // expected, because the cache answers the later requests.
    EXPECT_EQ(fake->count("LoadSoundMem(" + soundPath("PageA@22.wav") + ","), 1);
    EXPECT_EQ(fake->count("LoadGraph(" + imagePath("belt01") + ","), 1);
}

TEST_F(SceneTitleInit, SetsUpSprites) {
    scene.init();
    struct Expect {
        const char* what;
        tx::Obj* obj;
        int layer;
        float x, y, alpha;
        const char* image;
    };
    const Expect sprites[] = {
        {"background", scene.background, 0, 400, 300, 0, "title_back"},
        {"logo", scene.logo, 4, 400, 300, 0, "logo"},
        {"albumTitle", scene.albumTitle, 5, 0, 0, 0, "title01"},
    };
    for (const auto& e : sprites) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(e.obj->layer, e.layer);
        EXPECT_EQ(e.obj->x, e.x);
        EXPECT_EQ(e.obj->y, e.y);
        EXPECT_EQ(e.obj->alpha, e.alpha);
        EXPECT_EQ(e.obj->blendMode, 1);
        EXPECT_EQ(e.obj->image, handle(e.image));
        EXPECT_TRUE(e.obj->visible);
    }

    // The belts are placed one width apart starting at -80, which gives -80, 220 and 520 for a
    // width of 300.
    const float beltX[3] = {-80, kBeltWidth - 80, 2 * kBeltWidth - 80};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const tx::Obj* up = scene.upperBelts[i];
        const tx::Obj* low = scene.lowerBelts[i];
        EXPECT_EQ(up->x, beltX[i]);
        EXPECT_EQ(low->x, beltX[i]);
        EXPECT_EQ(up->y, 20);
        EXPECT_EQ(low->y, 580);
        EXPECT_EQ(up->vx, -1);
        EXPECT_EQ(low->vx, 1);
        for (const tx::Obj* b : {up, low}) {
            EXPECT_EQ(b->layer, 5);
            EXPECT_EQ(b->alpha, 0);
            EXPECT_EQ(b->blendMode, 1);
            EXPECT_EQ(b->image, handle("belt01"));
        }
    }

    // The buttons run down the left side and then along the bottom in steps of 88 pixels, which
    // leaves 8 pixels between images 80 wide. Index 3 is the corner that belongs to both rows.
    const float buttonPlace[7][2] = {{56, 280}, {56, 368}, {56, 456}, {56, 544}, {144, 544}, {232, 544}, {320, 544}};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const tx::Clickable* b = scene.albumButtons[k];
        EXPECT_EQ(b->x, buttonPlace[k][0]);
        EXPECT_EQ(b->y, buttonPlace[k][1]);
        EXPECT_EQ(b->layer, 3);
        EXPECT_EQ(b->blendMode, 1);
        EXPECT_EQ(b->alpha, 0);
        EXPECT_FALSE(b->disabled);
        EXPECT_TRUE(b->visible);
        EXPECT_FALSE(b->hoverEffect);
        EXPECT_EQ(b->hoverSound, pageSound());
        EXPECT_EQ(b->normalImage, handle(numbered("s_album0%d", k + 1)));
        EXPECT_EQ(b->hoverImage, handle(numbered("s_album0%d_on", k + 1)));
    }

    const tx::Obj* p = scene.albumPicture;
    EXPECT_EQ(p->layer, 4);
    EXPECT_EQ(p->x, 400);
    EXPECT_EQ(p->y, 307);
    EXPECT_EQ(p->alpha, 255);
    EXPECT_EQ(p->blendMode, 1);
    // The picture is fully opaque but hidden and without an image; opening an album supplies the
    // image and resets the alpha.
    EXPECT_FALSE(p->visible);
    EXPECT_FALSE(p->hasImage);
    EXPECT_EQ(p->image, -1);

    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_INTRO);
    EXPECT_EQ(scene.introPhase, 0);
    EXPECT_EQ(scene.phaseTimer, 0);
    EXPECT_EQ(scene.closeCountdown, -1);
    EXPECT_EQ(scene.fadeAlpha, 0);
    EXPECT_EQ(scene.openAlbum, -1);
}

TEST_F(SceneTitleInit, TitlesWindowStopsReplayAndDropsEarlierCloseRequest) {
    // These are left-overs as an earlier scene or a running replay could leave them; init() has to
    // clear each one.
    fake->windowTitle = "old";
    fake->closeRequested = true;
    tx::input->recording = true;
    tx::input->playing = true;
    tx::input->frameCounter = 7;
    scene.init();
    EXPECT_EQ(fake->windowTitle, " ");
    EXPECT_FALSE(tx::input->recording);
    EXPECT_FALSE(tx::input->playing);
    EXPECT_EQ(tx::input->frameCounter, 0u);
    EXPECT_FALSE(fake->closeRequested);
    // The request is dropped before any object exists.
    const int dropped = fake->indexOf("GetWindowUserCloseFlag(1)");
    ASSERT_GE(dropped, 0);
    EXPECT_LT(fake->indexOf("SetMainWindowText( )"), dropped);
    EXPECT_LT(dropped, fake->indexOf("LoadGraph("));

    // Had the request survived init(), this first update would have started the closing countdown
    // and played the door sound.
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(scene.closeCountdown, -1);
    EXPECT_TRUE(fake->played.empty());
}

// ---------------------------------------------------------------------------

class SceneTitleClose : public SceneTitleTest {
protected:
    void SetUp() override { scene.init(); }
    int doorSound() { return tx::cache->getSound("doorlock2.wav"); }
};

TEST_F(SceneTitleClose, EscapeEndsTheProgramEightyUpdatesLater) {
    // Two ordinary updates come first, so Escape is pressed in update 3 and phaseTimer stands at 3
    // when the countdown is set to 80.
    run(2);
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(scene.closeCountdown, 80);
    EXPECT_EQ(fake->count("LoadSoundMem(" + soundPath("doorlock2.wav") + ","), 1);
    EXPECT_EQ(fake->count("PlaySoundMem(" + std::to_string(doorSound()) + ",1,1)"), 1);

    // Held, released and pressed again: no second sound, no restart.
    run(10);
    fake->keysDown.clear();
    run(5);
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    // 10 + 5 + 64 = 79 updates have now passed since the countdown was set, which takes it from 80
    // to 1 and phaseTimer from 3 to 82.
    run(64);
    EXPECT_EQ(scene.closeCountdown, 1);
    EXPECT_EQ(plays(doorSound()), 1);
    // The intro went on meanwhile.
    EXPECT_EQ(scene.phaseTimer, 82);

    // The countdown reaches 0 in this tick and the result turns to 0, the 80th update after the
    // key press.
    EXPECT_EQ(beginFrame(), 0);
    EXPECT_EQ(scene.closeCountdown, 0);
    // Nothing else happens in the last update.
    EXPECT_EQ(tx::queuedCount(0), 0);
    EXPECT_EQ(scene.introPhase, 0);
}

TEST_F(SceneTitleClose, CloseButtonEndsTheProgramEightyUpdatesLater) {
    run(4);
    fake->closeRequested = true;
    ASSERT_EQ(frame(), 1);
    EXPECT_FALSE(fake->closeRequested);
    EXPECT_EQ(scene.closeCountdown, 80);

    // 30 + 20 + 29 = 79 updates bring the countdown to 1. Further close requests and Escape arrive
    // on the way; they are consumed without restarting it or playing the sound again.
    run(30);
    fake->closeRequested = true;
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    run(20);
    fake->closeRequested = true;
    fake->keysDown.clear();
    run(29);
    EXPECT_FALSE(fake->closeRequested);
    EXPECT_EQ(plays(doorSound()), 1);
    EXPECT_EQ(frame(), 0);
}

TEST_F(SceneTitleClose, EscapeLeavesTheCloseFlagUnread) {
    run(1);
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    fake->closeRequested = true;
    ASSERT_EQ(frame(), 1);
    // Escape alone settles the matter in this update, so the platform is not asked and the request
    // stays pending.
    EXPECT_EQ(fake->count("GetWindowUserCloseFlag"), 0);
    EXPECT_TRUE(fake->closeRequested);

    // Escape is still held, but now the flag is read and reset. The countdown moves on from 80 to
    // 79 instead of starting over.
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(fake->count("GetWindowUserCloseFlag(1)"), 1);
    EXPECT_FALSE(fake->closeRequested);
    EXPECT_EQ(scene.closeCountdown, 79);
    EXPECT_EQ(plays(doorSound()), 1);
}

TEST_F(SceneTitleClose, WorksInEveryMode) {
    runIntro();
    run(3);
    openAlbumFromMenu(2);
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    // The first of these updates sets the countdown to 80 and the other 79 lower it to 1, so the
    // next frame is the one that ends the program.
    run(80);
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_ALBUM);
    EXPECT_EQ(frame(), 0);
}

TEST_F(SceneTitleClose, MissingDoorSoundIsFatal) {
    fake->soundFiles.erase(soundPath("doorlock2.wav"));
    run(2);
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    console.lines.clear();
    // The error is caught by hand because its text is compared too; reaching FAIL() means the
    // frame ended without throwing.
    try {
        frame();
        FAIL() << "no error";
    } catch (const tx::Error& e) {
        EXPECT_EQ(std::string(e.what()), "file not found:" + soundPath("doorlock2.wav"));
    }
    // The loader prints its message four times before the error is thrown.
    EXPECT_EQ(console.lines, std::vector<std::string>(4, "loding sound file error!:" + soundPath("doorlock2.wav")));
}

TEST_F(SceneTitleClose, WindowGoneStopsWithoutUpdate) {
    run(3);
    // tick() returns before calling update(), so phaseTimer keeps the 3 from the frames already
    // run and nothing is queued.
    fake->processMessageResult = -1;
    EXPECT_EQ(beginFrame(), 0);
    EXPECT_EQ(scene.phaseTimer, 3);
    EXPECT_EQ(tx::queuedCount(0), 0);
}

// ---------------------------------------------------------------------------

class SceneTitleIntro : public SceneTitleTest {
protected:
    void SetUp() override { scene.init(); }
};

TEST_F(SceneTitleIntro, EnterMenuShowsAndEnablesTheButtons) {
    run(3);
    for (tx::Clickable* b : scene.albumButtons) {
        // init() leaves the buttons visible and enabled, so they are hidden and disabled first;
        // otherwise the checks would pass even if enterMenu() did nothing.
        b->visible = false;
        b->setDisabled(true);
    }
    scene.enterMenu();
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_MENU);
    for (const tx::Clickable* b : scene.albumButtons) {
        EXPECT_TRUE(b->visible);
        EXPECT_FALSE(b->disabled);
        EXPECT_EQ(b->enabledFrames, 0u);
    }
}

TEST_F(SceneTitleIntro, MusicStartsInUpdateHundred) {
    int startedIn = -1;
    int starts = 0;
    for (int update = 1; update <= kIntroUpdates; ++update) {
        ASSERT_EQ(frame(), 1);
        // The call list holds one frame, so n is the number of loads in this update, and the sum
        // over the intro shows that the music is not started twice.
        const int n = fake->count(kMusicLoad);
        if (n > 0 && startedIn < 0) startedIn = update;
        starts += n;
        if (update == 100) {
            const int music = tx::cache->musicHandle();
            ASSERT_NE(music, -1);
            EXPECT_EQ(fake->count("SetLoopPosSoundMem(0," + std::to_string(music) + ")"), 1);
            EXPECT_EQ(plays(music), 1);
        }
    }
    EXPECT_EQ(startedIn, 100);
    EXPECT_EQ(starts, 1);
}

TEST_F(SceneTitleIntro, PhasesFadeLogoBackgroundAndButtons) {
    // Logo and background change by 2 per update and the buttons by 3. The logo rises from update
    // 301, so 427 gives 127 * 2 = 254 and 428 is clamped to 255; it falls from 501 and rests at
    // 255 - 100 * 2 = 55 from 600 on. The background starts in update 601, the buttons in 651,
    // where update 735 gives 85 * 3 = 255.
    struct Checkpoint {
        int update;
        int logo, background, buttons;
    };
    // Drawn blend parameters, after the sprites' own clamp.
    const Checkpoint table[] = {
        {1, 0, 0, 0},       {300, 0, 0, 0},     {301, 2, 0, 0},     {427, 254, 0, 0},   {428, 255, 0, 0},
        {500, 255, 0, 0},   {501, 253, 0, 0},   {600, 55, 0, 0},    {601, 55, 2, 0},    {650, 55, 100, 0},
        {651, 55, 102, 3},  {727, 55, 254, 231}, {728, 55, 255, 234}, {734, 55, 255, 252}, {735, 55, 255, 255},
        {750, 55, 255, 255},
    };
    int done = 0;
    for (const auto& c : table) {
        // Runs only the updates since the previous checkpoint, so the rows must stay in ascending
        // order.
        run(c.update - done);
        done = c.update;
        SCOPED_TRACE(c.update);
        EXPECT_EQ(scene.mode, c.update < kIntroUpdates ? tx::SceneTitle::MODE_INTRO : tx::SceneTitle::MODE_MENU);
        EXPECT_EQ(drawnAlpha(handle("logo")), c.logo);
        EXPECT_EQ(drawnAlpha(handle("title_back")), c.background);
        for (int n = 1; n <= 7; ++n) EXPECT_EQ(drawnAlpha(handle(numbered("s_album0%d", n))), c.buttons) << n;
    }
    EXPECT_EQ(scene.introPhase, 6);
    EXPECT_EQ(scene.phaseTimer, 0);
    for (const tx::Clickable* b : scene.albumButtons) {
        EXPECT_TRUE(b->visible);
        EXPECT_FALSE(b->disabled);
    }
}

TEST_F(SceneTitleIntro, ButtonsStayFullyVisibleFromUpdate735) {
    // The loop looks at the frame already drawn before it runs the next one, so update 735 itself
    // is covered, and it continues 50 updates into the menu.
    run(735);
    for (int update = 735; update <= 800; ++update) {
        SCOPED_TRACE(update);
        for (int n = 1; n <= 7; ++n) EXPECT_EQ(drawnAlpha(handle(numbered("s_album0%d", n))), 255);
        ASSERT_EQ(frame(), 1);
    }
}

TEST_F(SceneTitleIntro, WhiteBoxUnderEverythingInEveryIntroUpdate) {
    // One update more than the intro has, to show that the box is gone in the first menu update.
    for (int update = 1; update <= kIntroUpdates + 1; ++update) {
        ASSERT_EQ(frame(), 1);
        const bool intro = update <= kIntroUpdates;
        int white = 0;
        for (const auto& b : fake->boxDraws) {
            if (b.color != 0xFFFFFF) continue;
            ++white;
            EXPECT_EQ(b.x1, 0);
            EXPECT_EQ(b.y1, 0);
            EXPECT_EQ(b.x2, 800);
            EXPECT_EQ(b.y2, 600);
            EXPECT_EQ(b.fillFlag, 1);
            EXPECT_EQ(b.state.blendMode, 1);
            EXPECT_EQ(b.state.blendParam, 255);
            EXPECT_EQ(b.state.bright, 255);
        }
        ASSERT_EQ(white, intro ? 1 : 0) << update;
        if (intro) {
            // indexOf() gives the place of the first matching call, so a box ahead of the first
            // image lies beneath all images of the frame.
            const int box = fake->indexOf("DrawBox(");
            const int graph = fake->indexOf("DrawRotaGraph(");
            ASSERT_GE(box, 0);
            EXPECT_LT(box, graph) << update;
        }
    }
}

// A click made in the frame of this update; the buttons latch it, the scene reads it one update later.
class SceneTitleIntroClick : public SceneTitleTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { scene.init(); }
};

TEST_P(SceneTitleIntroClick, IsActedOnOnlyFromTheLastIntroUpdate) {
    const int clickUpdate = GetParam();
    const bool opens = clickUpdate == kIntroUpdates;
    // The updates before, during and after the click add up to 750 for each parameter. With 750
    // itself nothing is left to run afterwards, and the latched click is still there for update
    // 751.
    run(clickUpdate - 1);
    clickButtonFrame(0);
    run(kIntroUpdates - clickUpdate);
    ASSERT_EQ(scene.mode, tx::SceneTitle::MODE_MENU);
    // The buttons use this same sound as their hover sound, so 0 also rules out a sound from
    // pointing at the button during the intro.
    EXPECT_EQ(plays(pageSound()), 0);
    ASSERT_EQ(frame(), 1);  // update 751, the first menu update
    EXPECT_EQ(scene.mode, opens ? tx::SceneTitle::MODE_ALBUM : tx::SceneTitle::MODE_MENU);
    EXPECT_EQ(scene.openAlbum, opens ? 0 : -1);
    EXPECT_EQ(plays(pageSound()), opens ? 1 : 0);
    EXPECT_EQ(scene.albumPicture->visible, opens);
}

// 749 and 750 sit on either side of the boundary: a click in 749 can be read in 750 at the latest,
// which is still an intro update and ignores it.
INSTANTIATE_TEST_SUITE_P(Intro, SceneTitleIntroClick, ::testing::Values(10, 749, 750),
                         [](const auto& info) { return "Update" + casename::number(info.param); });

// ---------------------------------------------------------------------------

class SceneTitleMenu : public SceneTitleTest {
protected:
    void SetUp() override {
        scene.init();
        runIntro();
    }
};

TEST_F(SceneTitleMenu, DimmingBoxRisesToItsCapAndStays) {
    for (int m = 1; m <= 60; ++m) {
        ASSERT_EQ(frame(), 1);
        // The strength grows by 4 per menu update, starting at 0: update 48 gives 4 * 47 = 188,
        // and update 49 would give 192 and is held at 190.
        const int expected = 4 * (m - 1) < 190 ? 4 * (m - 1) : 190;
        ASSERT_EQ(dimmingBoxAlphas(), std::vector<int>{expected}) << "menu update " << m;
    }
    // Opening and closing an album must leave the box at 190; it does not start again from 0 on
    // the return to the menu.
    openAlbumFromMenu(4);
    EXPECT_EQ(dimmingBoxAlphas(), std::vector<int>{190});
    for (int a = 1; a <= 30; ++a) {
        ASSERT_EQ(frame(), 1);
        ASSERT_EQ(dimmingBoxAlphas(), std::vector<int>{190}) << "album update " << a;
    }
    rightClickFrame();
    EXPECT_EQ(dimmingBoxAlphas(), std::vector<int>{190});
    run(5);
    EXPECT_EQ(dimmingBoxAlphas(), std::vector<int>{190});
}

TEST_F(SceneTitleMenu, DimmingBoxesOfUndrawnFramesStack) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(beginFrame(), 1);
        endFrame(false);
        // The sprites are not drawn in these frames, so the box is the one entry added to layer 3
        // per tick.
        EXPECT_EQ(tx::queuedCount(3), i + 1);
    }
    ASSERT_EQ(frame(), 1);
    // The fourth frame flushes its own box together with the three waiting ones, and each keeps
    // the strength it was queued with.
    EXPECT_EQ(dimmingBoxAlphas(), (std::vector<int>{0, 4, 8, 12}));
}

TEST_F(SceneTitleMenu, DimmingBoxLiesBetweenBackgroundAndButtons) {
    // Gives the particles time to appear, since the album view creates no new ones and the order
    // below needs at least one.
    run(20);
    openAlbumFromMenu(1);
    run(30);
    std::map<int, std::string> names = {{handle("title_back"), "back"}, {handle("ptcl"), "ptcl"},
                                        {handle("logo"), "logo"},       {handle("album02"), "picture"},
                                        {handle("title02"), "title"},   {handle("belt02"), "belt"}};
    for (int n = 1; n <= 7; ++n) {
        names[handle(numbered("s_album0%d", n))] = "button";
        names[handle(numbered("s_album0%d_on", n))] = "button";
    }
    std::vector<std::string> order;
    for (const auto& call : fake->calls) {
        std::string what;
        // sscanf skips the position, scale and angle arguments and stores the fifth one, the image
        // handle. Skipped fields do not count, so a return value of 1 means that the handle was
        // read.
        int h = 0;
        if (call == "DrawBox(0,0,800,600,0,1)") {
            what = "dim";
        } else if (std::sscanf(call.c_str(), "DrawRotaGraph(%*d,%*d,%*g,%*g,%d", &h) == 1) {
            what = names.count(h) ? names[h] : "unknown";
        } else {
            continue;
        }
        // Neighbouring draws of the same kind are folded into one entry. If a kind were split by
        // another one, it would appear twice and the comparison would fail.
        if (order.empty() || order.back() != what) order.push_back(what);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"back", "ptcl", "dim", "button", "logo", "picture", "title", "belt"}));
}

TEST_F(SceneTitleMenu, LogoGoneAfterElevenMenuUpdates) {
    // The logo enters the menu at 55 and loses 5 per update: 55 - 10 * 5 = 5, then 0. A value of 0
    // rather than -1 means that the sprite is still drawn, but without any visible effect.
    run(10);
    EXPECT_EQ(drawnAlpha(handle("logo")), 5);
    run(1);
    EXPECT_EQ(drawnAlpha(handle("logo")), 0);
    run(5);
    EXPECT_EQ(drawnAlpha(handle("logo")), 0);
}

TEST_F(SceneTitleMenu, ParticleEveryFifthMenuUpdate) {
    EXPECT_EQ(particlesAlive(), 0);
    EXPECT_EQ(tx::SceneTitle::particleCounter(), 0u);
    run(4);
    EXPECT_EQ(particlesAlive(), 0);

    // Draws the two numbers the scene is about to use, then sets the same seed again so that the
    // scene gets them too. The first one sets x and the second the scale.
    tx::seedRandomUnit(7);
    const double r1 = tx::randomUnit();
    const double r2 = tx::randomUnit();
    tx::seedRandomUnit(7);
    // Stops after the tick, because the pool update would already move and fade the new particle.
    ASSERT_EQ(beginFrame(), 1);
    ASSERT_EQ(particlesAlive(), 1);
    const tx::Obj* p = nullptr;
    for (std::size_t i = 0; i < tx::objPool.size(); ++i)
        if (!tx::objPool.at(i).free && tx::objPool.at(i).layer == 1) p = &tx::objPool.at(i);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, static_cast<float>(r1 * 640));
    EXPECT_EQ(p->y, -100);
    EXPECT_EQ(p->scale, static_cast<float>(r2 * 0.4 + 0.2));
    EXPECT_EQ(p->vx, 0);
    EXPECT_EQ(p->vy, 1);
    EXPECT_EQ(p->alpha, 30);
    EXPECT_FLOAT_EQ(p->alphaSpeed, -0.2f);
    EXPECT_EQ(p->blendMode, 1);
    EXPECT_EQ(p->image, handle("ptcl"));
    EXPECT_TRUE(p->hasImage);
    EXPECT_EQ(p->life, 1000);
    EXPECT_TRUE(p->wobble);
    endFrame();

    for (int m = 6; m <= 40; ++m) {
        ASSERT_EQ(frame(), 1);
        // Integer division gives the number created so far: 1 for updates 6 to 9 and 8 at update
        // 40. None expires in this span, as a particle has a life of 1000.
        ASSERT_EQ(particlesAlive(), m / 5) << "menu update " << m;
    }
}

TEST_F(SceneTitleMenu, NoParticlesInAlbumViewAndTheCountCarriesOn) {
    run(1);
    openAlbumFromMenu(0);  // menu updates 2 and 3
    EXPECT_EQ(tx::SceneTitle::particleCounter(), 3u);
    run(40);
    EXPECT_EQ(particlesAlive(), 0);
    EXPECT_EQ(tx::SceneTitle::particleCounter(), 3u);
    // This frame is still an album-view update, so it does not count towards the next particle;
    // the count goes on from 3 in the following frame.
    rightClickFrame();
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_MENU);
    run(1);  // fourth menu update
    EXPECT_EQ(particlesAlive(), 0);
    run(1);  // fifth
    EXPECT_EQ(particlesAlive(), 1);
}

TEST_F(SceneTitleMenu, ParticleCountIsSharedByEveryScene) {
    tx::SceneTitle other;
    // Four calls on one scene and a fifth on another complete a group of five, which works only if
    // the count belongs to the class and not to the object.
    for (int i = 0; i < 4; ++i) scene.spawnParticles();
    EXPECT_EQ(particlesAlive(), 0);
    other.spawnParticles();
    EXPECT_EQ(particlesAlive(), 1);
    EXPECT_EQ(tx::SceneTitle::particleCounter(), 5u);
    tx::SceneTitle::resetParticleCounter();
    EXPECT_EQ(tx::SceneTitle::particleCounter(), 0u);
}

TEST_F(SceneTitleMenu, ClickOpensTheAlbum) {
    run(3);
    clickButtonFrame(5);
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_MENU);
    // The tick opens the album, and the values are read before the pools move or fade the picture.
    ASSERT_EQ(beginFrame(), 1);
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_ALBUM);
    EXPECT_EQ(scene.openAlbum, 5);
    EXPECT_EQ(scene.phaseTimer, 0);
    const tx::Obj* p = scene.albumPicture;
    EXPECT_TRUE(p->visible);
    EXPECT_EQ(p->image, handle("album06"));
    // The flight begins at the button's x but at a fixed y of 400, not at the button's 544. It is
    // planned for 24 updates to (400, 307): (400 - 232) / 24 = 7 and (307 - 400) / 24 = -3.875.
    EXPECT_EQ(p->x, 232);
    EXPECT_EQ(p->y, 400);
    EXPECT_EQ(p->vx, 7);
    EXPECT_EQ(p->vy, -3.875f);
    EXPECT_FLOAT_EQ(p->scale, 0.2f);
    EXPECT_EQ(p->alpha, 0);
    EXPECT_EQ(p->alphaSpeed, 1);
    EXPECT_EQ(p->transFlag, 0);
    EXPECT_EQ(plays(pageSound()), 1);
    for (const tx::Obj* b : belts()) EXPECT_EQ(b->image, handle("belt06"));
    EXPECT_EQ(scene.albumTitle->image, handle("title06"));
}

TEST_F(SceneTitleMenu, PictureFlightAndArrival) {
    run(2);
    openAlbumFromMenu(5);
    tx::Obj& p = *scene.albumPicture;
    // The opening frame has already moved the picture once, so in album-view update a it has made
    // a moves when the tick ends.
    for (int a = 1; a <= 23; ++a) {
        ASSERT_EQ(beginFrame(), 1);
        EXPECT_FLOAT_EQ(p.x, 232.0f + 7.0f * static_cast<float>(a)) << a;
        EXPECT_FLOAT_EQ(p.y, 400.0f - 3.875f * static_cast<float>(a)) << a;
        endFrame();
    }
    ASSERT_EQ(beginFrame(), 1);  // album-view update 24
    // After 24 moves, 232 + 24 * 7 = 400 and 400 - 24 * 3.875 = 307, the picture's resting place.
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, 307);
    EXPECT_NEAR(p.scale, 0.98125, 1e-6);
    endFrame();
    const fake::GraphDraw* d = drawnWith(handle("album06"));
    ASSERT_NE(d, nullptr);
    // The velocity is still applied after the tick, so the picture is drawn one step beyond its
    // resting place: 400 + 7 = 407 and 307 - 3.875 = 303.125, drawn at 303. The alpha is 25
    // because the opening frame added 1 as well.
    EXPECT_EQ(d->x, 407);
    EXPECT_EQ(d->y, 303);
    EXPECT_NEAR(d->exRate, 0.98125, 1e-6);
    EXPECT_EQ(d->transFlag, 0);
    EXPECT_EQ(d->state.blendMode, 1);
    EXPECT_EQ(d->state.blendParam, 25);

    // Each tick puts the picture back at (400, 307) before the sprite moves again, so the drawn
    // position stays the same.
    for (int a = 25; a <= 40; ++a) {
        ASSERT_EQ(frame(), 1);
        d = drawnWith(handle("album06"));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->x, 407) << a;
        EXPECT_EQ(d->y, 303) << a;
        EXPECT_EQ(d->exRate, 1.0) << a;
    }
}

TEST_F(SceneTitleMenu, LowerIndexWinsWhenTwoButtonsReportAClick) {
    run(3);
    // The flags are set directly, since the pointer can be over just one button. Button 3 stands
    // at x = 56 and opens album04, as image names count from 1.
    scene.albumButtons[5]->clicked = true;
    scene.albumButtons[3]->clicked = true;
    ASSERT_EQ(beginFrame(), 1);
    EXPECT_EQ(scene.openAlbum, 3);
    EXPECT_EQ(scene.albumPicture->x, 56);
    EXPECT_EQ(scene.albumPicture->image, handle("album04"));
    EXPECT_EQ(plays(pageSound()), 1);
}

TEST_F(SceneTitleMenu, RightClickInTheMenuDoesNothing) {
    run(3);
    rightClickFrame();
    run(2);
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_MENU);
    EXPECT_EQ(scene.openAlbum, -1);
    EXPECT_FALSE(scene.albumPicture->visible);
    EXPECT_EQ(plays(pageSound()), 0);
}

TEST_F(SceneTitleMenu, LeftClickInAlbumViewDoesNothing) {
    run(3);
    openAlbumFromMenu(1);
    run(5);
    clickButtonFrame(4);
    ASSERT_EQ(beginFrame(), 1);
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_ALBUM);
    EXPECT_EQ(scene.openAlbum, 1);
    EXPECT_EQ(scene.albumPicture->image, handle("album02"));
    // Five updates, the click frame and this tick make 7; a reopened album would have set the
    // timer back to 0.
    EXPECT_EQ(scene.phaseTimer, 7);
    EXPECT_EQ(plays(pageSound()), 1);
}

TEST_F(SceneTitleMenu, RightClickClosesTheAlbumView) {
    run(3);
    openAlbumFromMenu(6);
    run(9);
    tx::Obj& p = *scene.albumPicture;
    const float x = p.x;
    const float y = p.y;
    const float scale = p.scale;
    fake->mouseButtons = tx::MOUSE_INPUT_RIGHT;
    // Stops after the tick, so position and scale can be compared with the values from before the
    // click, and alpha is read before the first step of the fade-out.
    ASSERT_EQ(beginFrame(), 1);
    fake->mouseButtons = 0;
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_MENU);
    EXPECT_EQ(scene.openAlbum, -1);
    EXPECT_EQ(scene.phaseTimer, 0);
    EXPECT_EQ(plays(pageSound()), 2);
    EXPECT_EQ(p.alphaSpeed, -4);
    EXPECT_EQ(p.vx, 0);
    EXPECT_EQ(p.vy, 0);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.scale, scale);
    for (const tx::Obj* b : belts()) EXPECT_EQ(b->alphaSpeed, -7);
    EXPECT_EQ(scene.albumTitle->alphaSpeed, -7);
    const float alpha = p.alpha;
    endFrame();
    EXPECT_EQ(p.x, x);
    run(1);
    // Two pool updates have passed since alpha was read, one in endFrame() and one in run(1), each
    // taking off 4.
    EXPECT_EQ(p.alpha, alpha - 8);

    // The next album starts from its own button, invisible again.
    openAlbumFromMenu(2);
    // The opening frame is complete here, so the picture has made one move from (56, 400) and its
    // alpha has gone from 0 to 1.
    EXPECT_EQ(p.x, 56 + (400.0f - 56) / 24);
    EXPECT_EQ(p.y, 400 - 3.875f);
    EXPECT_EQ(p.alpha, 1);
    EXPECT_EQ(p.image, handle("album03"));
    EXPECT_EQ(plays(pageSound()), 3);
}

TEST_F(SceneTitleMenu, AlbumTitleAndBeltTimings) {
    run(3);
    openAlbumFromMenu(3);
    const int title = handle("title04");
    const int belt = handle("belt04");
    // The title gains 8 per update; from update 33 it is capped at 255 and then faded once more,
    // which gives 263, and from 180 it falls by 8. The belts gain 5 from update 20, settle at 200
    // + 5 = 205 and fall from 220. The title drifts by 0.5 per update, and the drawn x drops the
    // fraction: 409.5 becomes 409 in update 19.
    struct Checkpoint {
        int update;
        int beltAlpha, titleAlpha, titleX;
    };
    const Checkpoint table[] = {
        {1, 0, 8, 400},      {19, 0, 152, 409},   {20, 5, 160, 410},   {32, 65, 256, 416},  {33, 70, 263, 416},
        {59, 200, 263, 429}, {60, 205, 263, 430}, {61, 205, 263, 430}, {179, 205, 263, 489}, {180, 205, 247, 490},
        {181, 205, 239, 490}, {219, 205, 0, 509}, {220, 195, 0, 510},  {221, 190, 0, 510},
    };
    int done = 0;
    for (const auto& c : table) {
        run(c.update - done);
        done = c.update;
        SCOPED_TRACE(c.update);
        EXPECT_EQ(scene.phaseTimer, c.update);
        const fake::GraphDraw* t = drawnWith(title);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->state.blendParam, c.titleAlpha);
        EXPECT_EQ(t->x, c.titleX);
        EXPECT_EQ(t->y, 300);
        int beltDraws = 0;
        for (const auto& d : fake->graphDraws) {
            if (d.handle != belt) continue;
            ++beltDraws;
            EXPECT_EQ(d.state.blendParam, c.beltAlpha);
        }
        // Three upper and three lower belts share one image, so six draws are expected.
        EXPECT_EQ(beltDraws, 6);
    }
}

TEST_F(SceneTitleMenu, CapsAreAppliedBeforeTheSpritesFadeOn) {
    run(3);
    openAlbumFromMenu(3);
    run(70);
    // Splitting the frame shows both halves of the rule: the tick lowers the values to 255 and
    // 200, and the pool update then adds 8 and 5 again.
    ASSERT_EQ(beginFrame(), 1);
    EXPECT_EQ(scene.albumTitle->alpha, 255);
    for (const tx::Obj* b : belts()) EXPECT_EQ(b->alpha, 200);
    endFrame();
    EXPECT_EQ(scene.albumTitle->alpha, 263);
    for (const tx::Obj* b : belts()) EXPECT_EQ(b->alpha, 205);
}

TEST_F(SceneTitleMenu, ReopeningPutsTheTitleBack) {
    run(3);
    openAlbumFromMenu(0);
    run(100);
    rightClickFrame();
    run(3);
    // Makes sure that the title has really drifted away, so that finding it at 400 below proves a
    // reset.
    EXPECT_GT(scene.albumTitle->x, 440);
    openAlbumFromMenu(1);
    // Looks at album-view update 1 before the pools move, where the title is back at its start
    // with its speed and fade set for a new run.
    ASSERT_EQ(beginFrame(), 1);
    EXPECT_EQ(scene.albumTitle->x, 400);
    EXPECT_EQ(scene.albumTitle->y, 300);
    EXPECT_EQ(scene.albumTitle->vx, 0.5f);
    EXPECT_EQ(scene.albumTitle->alphaSpeed, 8);
    EXPECT_EQ(scene.albumTitle->image, handle("title02"));
}

class SceneTitleMissingImages : public SceneTitleTest {};

TEST_F(SceneTitleMissingImages, SceneRunsOnWithoutAnyPicture) {
    // Has to happen before init(), which loads the images and derives the belt spacing from their
    // width.
    fake->imageFiles.clear();
    scene.init();
    EXPECT_EQ(scene.background->image, -1);
    EXPECT_EQ(scene.upperBelts[1]->x, -80);  // a belt of width 0
    runIntro();
    run(4);
    // A button without a picture has no area to click.
    clickButtonFrame(2);
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_MENU);
    // Sets the flag by hand, because no click can land on a button without an area.
    scene.albumButtons[2]->clicked = true;
    ASSERT_EQ(frame(), 1);  // sixth menu update
    ASSERT_EQ(scene.mode, tx::SceneTitle::MODE_ALBUM);
    EXPECT_EQ(scene.albumPicture->image, -1);
    run(30);
    EXPECT_EQ(scene.albumPicture->y, 307 - 3.875f);
    rightClickFrame();
    run(10);  // menu updates 7 to 16
    EXPECT_EQ(scene.mode, tx::SceneTitle::MODE_MENU);
    // Menu updates 5, 10 and 15 created one particle each; the album view in between did not
    // advance the count.
    EXPECT_EQ(particlesAlive(), 3);
}

// ---------------------------------------------------------------------------

class SceneTitleBelts : public SceneTitleTest {
protected:
    void SetUp() override { scene.init(); }
};

TEST_F(SceneTitleBelts, WrapOncePerCallPastHalfAWidth) {
    struct Case {
        bool upper;
        float from, to;
    };
    // An upper belt wraps below -w / 2 = -150 and a lower one above 800 + w / 2 = 950; the limits
    // themselves do not wrap. The shift is three widths and is made once per call: 2000 becomes
    // 1100, which is still past the limit.
    const float w = kBeltWidth;
    const Case cases[] = {
        {true, -151, -151 + 3 * w},   {true, -150, -150},   {true, -1000, -1000 + 3 * w}, {true, 0, 0},
        {false, 951, 951 - 3 * w},    {false, 950, 950},    {false, 2000, 2000 - 3 * w},  {false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.upper ? "upper " : "lower ") << c.from);
        tx::Obj* b = c.upper ? scene.upperBelts[1] : scene.lowerBelts[1];
        b->x = c.from;
        scene.wrapBelts();
        EXPECT_EQ(b->x, c.to);
    }
}

TEST_F(SceneTitleBelts, DriftThroughTheIntroAndWrapInTheFirstMenuUpdate) {
    run(kIntroUpdates);
    // No wrapping takes place during the intro, so 750 steps of one pixel simply add up: -80 - 750
    // = -830 and 520 + 750 = 1270.
    EXPECT_EQ(scene.upperBelts[0]->x, -830);
    EXPECT_EQ(scene.lowerBelts[2]->x, 1270);
    ASSERT_EQ(beginFrame(), 1);
    // Belts past their limit shift by 900: -830, -530 and -230 become 70, 370 and 670, while 970
    // and 1270 become 70 and 370. The first lower belt stands at 670, short of 950, and stays.
    const float upper[3] = {70, 370, 670};
    const float lower[3] = {670, 70, 370};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scene.upperBelts[i]->x, upper[i]) << i;
        EXPECT_EQ(scene.lowerBelts[i]->x, lower[i]) << i;
    }
}

// ---------------------------------------------------------------------------

class SceneTitleCleanup : public SceneTitleTest {
protected:
    void SetUp() override { scene.init(); }
};

TEST_F(SceneTitleCleanup, ReturnsItsObjectsAndDropsAlbumImages) {
    runIntro();
    // Ten menu updates and the two of the opening leave two particles behind, so there are some to
    // find after cleanup.
    run(10);
    openAlbumFromMenu(5);
    run(30);
    const int deletesBefore = tx::graphDeleteCount();
    console.lines.clear();
    scene.cleanup();
    // Of the album pictures, only the one that was opened is cached, so one picture and the
    // background are deleted.
    EXPECT_EQ(console.lines, (std::vector<std::string>{"delete cache:album06", "delete cache:title_back"}));
    EXPECT_EQ(tx::graphDeleteCount(), deletesBefore + 2);

    EXPECT_TRUE(scene.background->free);
    EXPECT_TRUE(scene.albumPicture->free);
    for (const tx::Clickable* b : scene.albumButtons) EXPECT_TRUE(b->free);
    // Logo, title, belts and particles stay acquired after cleanup(); a caller that wants their
    // slots back has to release them itself.
    EXPECT_FALSE(scene.logo->free);
    EXPECT_FALSE(scene.albumTitle->free);
    for (const tx::Obj* b : belts()) EXPECT_FALSE(b->free);
    EXPECT_GT(particlesAlive(), 0);

    // What stays cached is not loaded again.
    fake->calls.clear();
    handle("logo");
    handle("belt06");
    handle("s_album01_on");
    // A dropped image would have to be loaded again and would add both a LoadGraph call and a
    // console line.
    EXPECT_EQ(fake->count("LoadGraph("), 0);
    EXPECT_EQ(console.lines.size(), 2u);
}

TEST_F(SceneTitleCleanup, RightAfterInitDeletesOnlyTheBackground) {
    console.lines.clear();
    scene.cleanup();
    // No album was opened, so there is no album picture in the cache to delete.
    EXPECT_EQ(console.lines, std::vector<std::string>{"delete cache:title_back"});
}

}  // namespace
