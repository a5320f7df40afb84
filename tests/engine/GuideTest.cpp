// The code of docs/engine.md, compiled and run against the platform double so
// that every example in the guide does what the guide says it does. The parts
// between "guide: NAME" and "guide: end" are the guide's code blocks, word for
// word (tests/docs/guide.sh keeps the two the same).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "platform/DxLib.h"
#include "platform/null/NullPlatform.h"
#include "scenes/Scene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Scripter.h"
#include "tx/Utils.h"

namespace {

const std::string kBase = "/games/mygame\\";

// A scene whose update runs the test's code; 1 = go on.
class StepScene : public tx::Scene {
public:
    void init() override {}
    std::int32_t update() override { return step ? step() : 1; }
    void cleanup() override {}
    std::function<std::int32_t()> step;
};

class Guide : public ::testing::Test {
protected:
    void SetUp() override {
        tx::dxInit();
        tx::baseDir = kBase;
        tx::dataDirectory = "mygame";
        tx::createGlobals();
        tx::objPool.initPool(100);
        tx::buttonPool.initPool(5);
        auto s = std::make_unique<StepScene>();
        scene = s.get();
        game.currentScene = std::move(s);
        fake->clearRecords();
    }
    void picture(const std::string& name, int w, int h) { fake->addImage(kBase + "mygame\\img\\" + name + ".png", w, h); }
    void sound(const std::string& name) { fake->soundFiles.insert(kBase + "mygame\\snd\\" + name); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(game.frame());
    }
    int inUse() const {
        int n = 0;
        for (std::size_t i = 0; i < tx::objPool.size(); ++i) n += tx::objPool.at(i).free ? 0 : 1;
        return n;
    }

    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
    tx::Game game;
    StepScene* scene = nullptr;
};

TEST_F(Guide, LayersAreDrawnInOrderAndTheScenesBoxesComeFirstInALayer) {
    picture("logo", 64, 32);
    picture("ground", 800, 100);
    // guide: layers
    tx::Obj* logo = tx::objPool.acquire();
    logo->reset();
    logo->setImage("logo");
    logo->layer = 4;  // over everything on layers 0 to 3
    tx::Obj* ground = tx::objPool.acquire();
    ground->reset();
    ground->setImage("ground");
    ground->layer = 0;  // the bottom layer

    scene->step = [] {
        // A box queued in the scene's update comes before the sprites of its layer.
        tx::queueBox(0, 0, 0, tx::screenWidth, tx::screenHeight, 0x203040, 1, tx::DX_BLENDMODE_NOBLEND, 255, 255);
        return 1;
    };
    // guide: end
    const int logoHandle = logo->image, groundHandle = ground->image;
    frames(1);
    ASSERT_EQ(fake->boxDraws.size(), 1u);
    ASSERT_EQ(fake->graphDraws.size(), 2u);
    EXPECT_LT(fake->indexOf("DrawBox("), fake->indexOf("DrawRotaGraph("));
    EXPECT_EQ(fake->graphDraws[0].handle, groundHandle);
    EXPECT_EQ(fake->graphDraws[1].handle, logoHandle);
}

TEST_F(Guide, APooledSparkReturnsByItselfAndFramesAllocateNothing) {
    picture("spark", 8, 8);
    auto makeSpark = [] {
        // guide: pools
        tx::Obj* spark = tx::objPool.acquire();  // a free sprite, not reset yet
        spark->reset();
        spark->setImage("spark");
        spark->x = 100;
        spark->y = 100;
        spark->vy = -2;    // moved by the pool's update, two pixels up a frame
        spark->life = 30;  // back in the pool by itself after 30 updates
        // guide: end
        return spark;
    };
    tx::Obj* first = makeSpark();
    // A spark a frame, each one taken from the pool and given back.
    scene->step = [&] {
        makeSpark();
        return 1;
    };
    frames(29);
    EXPECT_FALSE(first->free);
    EXPECT_EQ(first->y, 100 - 2 * 29);
    frames(1);
    EXPECT_TRUE(first->free);
    fake->recordCalls = false;
    std::size_t allocations = 0;
    {
        fake::AllocationScope scope;
        for (int i = 0; i < 100; ++i) game.frame();
        allocations = scope.count();
    }
    EXPECT_EQ(allocations, 0u);
    // Made in the scene's update, gone in the 30th pool update: 29 at a frame's end.
    EXPECT_EQ(inUse(), 29);
    EXPECT_EQ(tx::objPool.size(), 100u);
}

TEST_F(Guide, TheCacheLoadsEachNameOnceFromTheGamesDataFolders) {
    picture("ball", 48, 48);
    sound("hit.wav");
    fake->soundFiles.insert(kBase + "mygame\\bgm\\theme.mp3");
    for (int twice = 0; twice < 2; ++twice) {
        // guide: cache
        int ball = tx::cache->getImage("ball");    // <program folder>/mygame/img/ball.png
        int hit = tx::cache->getSound("hit.wav");  // <program folder>/mygame/snd/hit.wav
        tx::cache->playMusic("theme", -1);         // <program folder>/mygame/bgm/theme.mp3
        // guide: end
        EXPECT_NE(ball, -1);
        EXPECT_NE(hit, -1);
    }
    EXPECT_EQ(fake->callsStartingWith("LoadGraph("), std::vector<std::string>{"LoadGraph(" + kBase + "mygame\\img\\ball.png,0)"});
    // Sounds once; music every time it is started.
    EXPECT_EQ(fake->callsStartingWith("LoadSoundMem("),
              (std::vector<std::string>{"LoadSoundMem(" + kBase + "mygame\\snd\\hit.wav,3,-1)",
                                        "LoadSoundMem(" + kBase + "mygame\\bgm\\theme.mp3,3,-1)",
                                        "LoadSoundMem(" + kBase + "mygame\\bgm\\theme.mp3,3,-1)"}));
}

TEST_F(Guide, AButtonLatchesOneClickPerPressAndSoundsAsThePointerEnters) {
    picture("start", 120, 40);
    picture("start_on", 120, 40);
    sound("hover.wav");
    // guide: button
    tx::Clickable* start = tx::buttonPool.acquire();
    start->reset();
    start->x = 400;
    start->y = 300;
    start->layer = 3;
    start->blendMode = tx::DX_BLENDMODE_ALPHA;
    start->setImage("start");   // and "start_on" under the pointer
    start->hoverEffect = true;  // shake and pop as the pointer enters,
    start->hoverSound = tx::cache->getSound("hover.wav");  // with this sound

    int clicks = 0;
    scene->step = [&] {
        if (start->clicked) ++clicks;  // true in one frame per press
        return 1;
    };
    // guide: end
    frames(15);  // clicks count once a button is a few frames old
    fake->mouseX = 410;
    fake->mouseY = 305;
    frames(2);
    EXPECT_EQ(fake->played, std::vector<int>{start->hoverSound});
    EXPECT_EQ(start->image, start->hoverImage);
    fake->mouseButtons = 1;
    frames(10);
    fake->mouseButtons = 0;
    frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Guide, EffectsAreSpritesOfThePoolToo) {
    picture("ship", 32, 16);
    tx::Obj* ship = tx::objPool.acquire();
    ship->reset();
    ship->setImage("ship");
    ship->x = 200;
    ship->y = 200;
    bool hit = false;
    auto effects = [&] {
        // guide: effects
        ship->makeAfterimage();  // a faint copy where it is now, gone after 6 updates
        if (hit) {
            ship->make_burst_particle();  // a piece for every 8 x 8 cell, flying apart
            ship->release();
        }
        // guide: end
    };
    effects();
    EXPECT_EQ(inUse(), 2);
    frames(6);
    EXPECT_EQ(inUse(), 1);
    hit = true;
    effects();
    EXPECT_TRUE(ship->free);
    EXPECT_EQ(inUse(), 1 + 4 * 2);  // the afterimage and the 4 x 2 cells
}

const char* const kIntroScript = R"(# guide: script-file
# A title card: the logo, a line typed out, a chime, a pause, and away.
new, 1, logo, 400, 240, 255, 0, 0, 1
text, 2, 240, 400, Press Space to hurry, 4, 24
se, chime.wav
sleep, 100
delete, 1
delete, 2
# guide: end
)";

// guide: script
class SceneIntro : public tx::Scene {
public:
    void init() override { script.load("intro"); }  // <data>/dat/intro.txt
    std::int32_t update() override {
        if (script.update() == 0) finished = true;  // one command per update
        return 1;
    }
    void cleanup() override { script.close(); }  // releases what the script made

    tx::Scripter script;
    bool finished = false;
};
// guide: end

TEST_F(Guide, AScriptRunsOneCommandPerUpdateAndPausesAsItSays) {
    picture("logo", 64, 32);
    sound("chime.wav");
    fake->textFiles[kBase + "mygame\\dat\\intro.txt"] = kIntroScript;
    auto intro = std::make_unique<SceneIntro>();
    SceneIntro& s = *intro;
    game.currentScene = std::move(intro);
    s.init();
    frames(3);  // new, text, se: the comments cost no update
    EXPECT_EQ(inUse(), 2);
    EXPECT_EQ(fake->played.size(), 1u);
    frames(1 + 100);
    EXPECT_EQ(inUse(), 2);
    frames(2);
    EXPECT_EQ(inUse(), 0);
    EXPECT_FALSE(s.finished);
    frames(1);
    EXPECT_TRUE(s.finished);
}

TEST_F(Guide, ARecordedMouseComesBackFromItsFile) {
    fake->directories.insert(kBase + "replay\\");
    const std::int32_t seed = 7, level = 1, chain = 0, score = 1200;
    // guide: replay-record
    tx::input->startRecording();  // from now on every update keeps the mouse
    // guide: end
    std::vector<int> xs;
    for (int i = 0; i < 10; ++i) {
        fake->mouseX = 10 * i;
        tx::input->update();
        xs.push_back(tx::input->mouseX());
    }
    // guide: replay-save
    // <program folder>/replay/new.rpy, and a copy as replay/best.rpy
    tx::input->saveReplay("best.rpy", seed, level, chain, score, true);
    // guide: end
    fake->mouseX = 999;
    // guide: replay-play
    tx::input->loadReplay(tx::baseDir + "replay\\best.rpy");  // the mouse now comes from the file
    // guide: end
    std::vector<int> played;
    while (tx::input->update() != 0) played.push_back(tx::input->mouseX());
    EXPECT_EQ(played, xs);
}

TEST_F(Guide, TextIsQueuedWhereItsMeasuredWidthCentresIt) {
    // guide: queue-text
    scene->step = [] {
        const char* line = "Press Return";
        // Half its width left of the middle: centred, whatever the font makes of it.
        const int x = (tx::screenWidth - tx::textWidth(line, 20)) / 2;
        // Layer 5, top-left corner (x, 40), size 20, white with no edge,
        // alpha blended at 200 of 255, full brightness.
        tx::queueText(5, x, 40, 20, line, 0xFFFFFF, 0, tx::DX_BLENDMODE_ALPHA, 200, 255);
        return 1;
    };
    // guide: end
    frames(1);
    ASSERT_EQ(fake->textDraws.size(), 1u);
    // The double measures half the size a byte: 12 bytes at 20 are 120 pixels.
    EXPECT_EQ(fake->textDraws[0].x, (800 - 120) / 2);
    EXPECT_EQ(fake->textDraws[0].y, 40);
    EXPECT_EQ(fake->textDraws[0].text, "Press Return");
    EXPECT_EQ(fake->textDraws[0].state.fontSize, 20);
    EXPECT_EQ(fake->textDraws[0].state.blendParam, 200);
}

TEST_F(Guide, AnyKeyHasItsEdges) {
    picture("ship", 32, 32);
    tx::Obj* ship = tx::objPool.acquire();
    ship->reset();
    ship->setImage("ship");
    int shots = 0;
    // guide: keys
    scene->step = [&] {
        if (tx::input->key(tx::Key::Left).down) ship->x -= 4;  // every frame it is held
        if (tx::input->key(tx::Key::Right).down) ship->x += 4;
        if (tx::input->key(tx::Key::Return).pressed) ++shots;  // once per press
        return 1;
    };
    // guide: end
    fake->keysDown = {0xCB, 0x1C};  // Left and Return
    frames(3);
    EXPECT_EQ(ship->x, -12.0f);
    EXPECT_EQ(shots, 1);
}

// The scenes of a switch, and what the loop did to them.
std::vector<std::string> switchLog;
class LoggedScene : public tx::Scene {
public:
    explicit LoggedScene(std::string name) : name_(std::move(name)) {}
    void init() override { switchLog.push_back(name_ + ".init"); }
    std::int32_t update() override {
        switchLog.push_back(name_ + ".update");
        if (name_ == "title") goToTheGame();
        return 1;
    }
    void cleanup() override { switchLog.push_back(name_ + ".cleanup"); }

private:
    void goToTheGame() {
        // guide: scene-switch
        auto next = std::make_unique<LoggedScene>("game");
        next->init();                 // handed over ready: its init runs first,
        nextScene = std::move(next);  // then the loop calls this scene's cleanup
        // guide: end
    }
    std::string name_;
};

TEST_F(Guide, TheNextSceneIsInitialisedBeforeTheOldOneCleansUp) {
    switchLog.clear();
    game.currentScene = std::make_unique<LoggedScene>("title");
    frames(2);
    EXPECT_EQ(switchLog,
              (std::vector<std::string>{"title.update", "game.init", "title.cleanup", "game.update"}));
}

TEST_F(Guide, AStarBurstsIntoPiecesOfItsMiddle) {
    picture("star", 32, 32);
    tx::Obj* star = tx::objPool.acquire();
    star->reset();
    star->setImage("star");
    // guide: burst-cut
    star->burstCut = {12, 12, 8, 8};  // x, y, width, height in the picture: its middle
    star->make_burst_particle();      // 4 x 4 pieces, each showing that 8 x 8 square
    // guide: end
    EXPECT_EQ(fake->callsStartingWith("DerivationGraph"),
              std::vector<std::string>{"DerivationGraph(12,12,8,8," + std::to_string(star->image) + ")"});
    EXPECT_EQ(inUse(), 1 + 16);
}

TEST_F(Guide, MusicAndSoundsHaveTheirVolumes) {
    fake->soundFiles.insert(kBase + "mygame\\bgm\\theme.ogg");
    // guide: sound
    tx::cache->playMusic("theme.ogg", -1);  // .ogg, .wav and .mp3 names are taken as they are
    tx::cache->setMusicVolume(128);         // 0 to 255; it holds for the next tracks too
    tx::cache->setSoundVolume(200);         // every sound effect, loaded or still to load
    tx::cache->pauseMusic();                // resumeMusic() goes on from there
    // guide: end
    const int music = tx::cache->musicHandle();
    ASSERT_NE(music, -1);
    EXPECT_EQ(fake->volumes.at(music), 128);
    EXPECT_EQ(fake->paused, std::set<int>{music});
}

TEST_F(Guide, TheFanfareOnceThenTheThemeForEver) {
    fake->soundFiles.insert(kBase + "mygame\\bgm\\fanfare.mp3");
    fake->soundFiles.insert(kBase + "mygame\\bgm\\theme.mp3");
    // guide: music-loop
    tx::cache->playMusic("fanfare", -1);  // once
    scene->step = [] {
        // Once the fanfare has ended: the theme, from its start, then from 4 s in, for ever.
        if (!tx::cache->isMusicPlaying()) tx::cache->loopMusic("theme", 4000);
        return 1;
    };
    // guide: end
    const int fanfare = tx::cache->musicHandle();
    frames(5);
    EXPECT_EQ(tx::cache->musicHandle(), fanfare);
    fake->ended.insert(fanfare);
    frames(5);
    const int theme = tx::cache->musicHandle();
    EXPECT_NE(theme, fanfare);
    EXPECT_EQ(fake->loopPositions.at(theme), 4000);
    EXPECT_EQ(fake->callsStartingWith("PlaySoundMem("),
              (std::vector<std::string>{"PlaySoundMem(" + std::to_string(fanfare) + ",1,1)",
                                        "PlaySoundMem(" + std::to_string(theme) + ",3,1)"}));
}

TEST_F(Guide, TheMouseHasItsStatesAndItsPlace) {
    picture("ship", 32, 32);
    tx::Obj* ship = tx::objPool.acquire();
    ship->reset();
    ship->setImage("ship");
    bool grabbed = false;
    // guide: mouse
    scene->step = [&] {
        const tx::ButtonState left = tx::input->mouseLeft();
        if (left.pressed) grabbed = true;  // went down in this update
        if (grabbed && left.down) {        // held: the ship follows the pointer
            ship->x = static_cast<float>(tx::input->mouseX());
            ship->y = static_cast<float>(tx::input->mouseY());
        }
        if (left.released) grabbed = false;  // came up in this update
        return 1;
    };
    // guide: end
    fake->mouseX = 100;
    fake->mouseY = 200;
    frames(1);
    fake->mouseButtons = tx::MOUSE_INPUT_LEFT;
    frames(1);
    EXPECT_TRUE(grabbed);
    fake->mouseX = 300;
    frames(2);
    EXPECT_EQ(ship->x, 300.0f);
    EXPECT_EQ(ship->y, 200.0f);
    fake->mouseButtons = 0;
    frames(1);
    EXPECT_FALSE(grabbed);
    fake->mouseX = 500;
    frames(1);
    EXPECT_EQ(ship->x, 300.0f);
}

TEST_F(Guide, TypedTextFillsAField) {
    tx::textEncoding = tx::TextEncoding::Utf8;
    fake->textEncoding = 65001;
    // guide: text-field
    tx::Obj* field = tx::objPool.acquire();
    field->reset();
    field->x = 40;
    field->y = 200;
    field->layer = 5;
    std::string name;  // what has been typed so far
    scene->step = [&] {
        const std::string_view typed = tx::input->typed();  // since the last update: most often nothing
        const bool erase = tx::input->key(tx::Key::Backspace).pressed && !name.empty();
        if (!typed.empty() || erase) {
            name += typed;
            if (erase) name.erase(tx::lastCharacter(name));  // one character, whatever its bytes
            field->setText(name, 0, 24);
        }
        if (tx::input->key(tx::Key::Return).pressed) tx::consoleLine("name: %s", name.c_str());
        return 1;
    };
    // guide: end
    fake->typing = "Zo\xC3\xAB";
    frames(1);
    EXPECT_EQ(field->text, "Zo\xC3\xAB");
    fake->keysDown = {static_cast<int>(tx::Key::Backspace)};
    frames(2);
    EXPECT_EQ(field->text, "Zo") << "one character a press";
    fake->keysDown.clear();
    fake->typing = "\xC3\xA9";
    frames(1);
    fake->keysDown = {static_cast<int>(tx::Key::Return)};
    frames(1);
    EXPECT_EQ(field->text, "Zo\xC3\xA9");
    EXPECT_EQ(out.lines.back(), "name: Zo\xC3\xA9");
    std::size_t allocations = 0;
    {
        fake->recordCalls = false;
        fake::AllocationScope scope;
        frames(50);
        allocations = scope.count();
    }
    EXPECT_EQ(allocations, 0u) << "nothing typed: nothing made";
}

TEST(GuideReplayKeys, AGameThatReplaysKeysRecordsThem) {
    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
    fake->directories.insert("/opt/tx\\replay\\");
    char program[] = "/opt/tx/gallery";
    char record[] = "--record";
    char name[] = "keys.rpy";
    char* argv[] = {program, record, name, nullptr};
    // guide: replay-keys
    tx::GameSetup setup;
    setup.replayKeys = true;  // --record keeps the keys and the typed text, --replay plays them
    // guide: end
    setup.firstScene = [](const tx::Options&) {
        auto s = std::make_unique<StepScene>();
        s->step = [] { return 0; };
        return s;
    };
    EXPECT_EQ(tx::entry(3, argv, setup), 0);
    EXPECT_EQ(fake->binaryFiles.at("/opt/tx\\replay\\keys.rpy").substr(16, 4), "keys");
}

TEST(GuideSwitches, EachSwitchTurnsOneRuleOff) {
    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
    char program[] = "/games/mygame/mygame";
    char* argv[] = {program, nullptr};
    // guide: switches
    tx::GameSetup setup;
    setup.fastForward = false;     // Space and the wheel no longer speed the game up
    setup.singleInstance = false;  // no lock: any number of copies may run
    setup.diagnostics = false;     // nothing on standard output but a failure's report
    setup.textEncoding = tx::TextEncoding::Utf8;  // every text the game hands over is UTF-8
    // guide: end
    setup.firstScene = [](const tx::Options&) {
        auto s = std::make_unique<StepScene>();
        s->step = [] { return 0; };
        return s;
    };
    EXPECT_EQ(tx::entry(1, argv, setup), 0);
    EXPECT_EQ(fake->count("SetDoubleStartValidFlag(1)"), 1);
    EXPECT_EQ(fake->count("SetTextEncoding(65001)"), 1);
    EXPECT_TRUE(out.lines.empty());
}

TEST_F(Guide, ARecordedGameRollsItsNumbersAgain) {
    std::vector<int> columns;
    tx::seedRandomInt(99);  // what --record and --replay do before the first scene
    for (int i = 0; i < 20; ++i) {
        // guide: random
        const int column = tx::randomInt(0, 9);  // 0 to 9, both included
        // guide: end
        columns.push_back(column);
    }
    tx::seedRandomInt(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(tx::randomInt(0, 9), columns[static_cast<std::size_t>(i)]);
}

TEST(GuideBackend, AGameRunsOnTheDoNothingBackend) {
    int frames = 0;
    tx::GameSetup setup;
    setup.firstScene = [&frames](const tx::Options&) {
        auto s = std::make_unique<StepScene>();
        s->step = [&frames] { return ++frames < 5 ? 1 : 0; };
        return s;
    };
    char program[] = "/games/mygame/mygame";
    char* argv[] = {program, nullptr};
    const int argc = 1;
    fake::ConsoleCapture out;
    // guide: backend
    platform::NullPlatform backend;  // or a backend of your own
    platform::install(&backend);
    const int status = tx::entry(argc, argv, setup);
    platform::install(nullptr);
    // guide: end
    EXPECT_EQ(status, 0);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(out.lines.back(), "graph load:0 delete:0");
}

}  // namespace
