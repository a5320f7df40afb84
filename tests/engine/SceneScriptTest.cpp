#include "scenes/SceneScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/Obj.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineStage.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

const std::string kBase = "C:\\play\\";
const std::string kDoor = kBase + "data\\snd\\doorlock2.wav";

// Two sprites, then a pause of 5 frames: the script ends in its 4th update.
const std::string kScript = "new,1,face,400,300,255,0,0,1\ntext,2,10,10,hello,0\nsleep,5\n";
constexpr int kUpdatesToEnd = 3 + 5 + 1;

class SceneScriptTest : public fake::EngineStage {
protected:
    SceneScriptTest() : EngineStage(kBase) {}
    void SetUp() override {
        EngineStage::SetUp();
        tx::objPool.releaseAll();
        tx::objPool.initPool(100);
        fake->addImage(kBase + "data\\img\\face.png", 64, 32);
        fake->soundFiles.insert(kDoor);
        fake->textFiles[kBase + "data\\dat\\play.txt"] = kScript;
        fake->clearRecords();
    }
    void TearDown() override {
        tx::objPool.releaseAll();
        EngineStage::TearDown();
    }

    int frame() {
        tx::input->update();
        return scene.tick();
    }
    // Runs frames while the scene keeps going; the number run, the last one included.
    int framesUntilEnd(int limit) {
        for (int n = 1; n <= limit; ++n)
            if (frame() == 0) return n;
        return -1;
    }
    int doorPlays() {
        const int door = tx::cache->getSound("doorlock2.wav");
        return fake->count("PlaySoundMem(" + std::to_string(door) + ",1,1)");
    }

    tx::SceneScript scene{"play"};
};

TEST_F(SceneScriptTest, InitOpensTheScriptAndDropsAnEarlierCloseRequest) {
    fake->closeRequested = true;
    scene.init();
    EXPECT_EQ(fake->count("FileRead_open(" + kBase + "data\\dat\\play.txt,0)"), 1);
    EXPECT_FALSE(fake->closeRequested);
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(scene.closeCountdown, -1);
    EXPECT_EQ(doorPlays(), 0);
}

TEST_F(SceneScriptTest, MissingScriptFailsInInit) {
    tx::SceneScript missing{"absent"};
    try {
        missing.init();
        FAIL() << "no error";
    } catch (const tx::Error& e) {
        EXPECT_STREQ(e.what(), "cannot read:absent");
    }
}

TEST_F(SceneScriptTest, RunsOneCommandPerFrameAndKeepsTheSpritesAfterTheEnd) {
    scene.init();
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(scene.scripter.objects.size(), 1u);
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(scene.scripter.objects.size(), 2u);
    for (int i = 2; i < kUpdatesToEnd - 1; ++i) ASSERT_EQ(frame(), 1);
    EXPECT_FALSE(scene.scriptEnded);
    ASSERT_EQ(frame(), 1);
    EXPECT_TRUE(scene.scriptEnded);

    // Long after the end the program still runs and shows what the script made.
    for (int i = 0; i < 500; ++i) ASSERT_EQ(frame(), 1);
    for (const int id : {1, 2}) {
        const tx::Obj* s = scene.scripter.objects.at(id);
        EXPECT_FALSE(s->free) << id;
    }
    EXPECT_EQ(doorPlays(), 0);
}

struct CloseCase {
    const char* name;
    bool escape;          // else the window's close button
    int framesBefore;     // frames before the request
    bool scriptEndedThen;
};

std::ostream& operator<<(std::ostream& os, const CloseCase& c) { return os << c.name; }

class SceneScriptClose : public SceneScriptTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SceneScriptClose, DoorThenEndIn80) {
    const CloseCase& c = GetParam();
    scene.init();
    for (int i = 0; i < c.framesBefore; ++i) ASSERT_EQ(frame(), 1);
    if (c.escape)
        fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    else
        fake->closeRequested = true;
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(scene.closeCountdown, 80);
    EXPECT_EQ(doorPlays(), 1);
    EXPECT_EQ(scene.scriptEnded, c.scriptEndedThen);

    // Asked again while the door closes: no second sound, no restart.
    fake->keysDown.clear();
    for (int i = 0; i < 10; ++i) ASSERT_EQ(frame(), 1);
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    fake->closeRequested = true;
    EXPECT_EQ(framesUntilEnd(100), 70);
    EXPECT_EQ(doorPlays(), 1);
    // The script went on meanwhile.
    EXPECT_TRUE(scene.scriptEnded);
    EXPECT_EQ(scene.scripter.objects.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Close, SceneScriptClose,
                         ::testing::Values(CloseCase{"EscapeAfterEnd", true, kUpdatesToEnd + 20, true},
                                           CloseCase{"ButtonAfterEnd", false, kUpdatesToEnd + 20, true},
                                           CloseCase{"EscapeWhileRunning", true, 1, false},
                                           CloseCase{"ButtonWhileRunning", false, 1, false}),
                         casename::byName);

TEST_F(SceneScriptTest, ScriptErrorLeavesTheFrame) {
    fake->textFiles[kBase + "data\\dat\\play.txt"] = "new,1,face,0,0,255,0,0,1\njump,1\n";
    scene.init();
    ASSERT_EQ(frame(), 1);
    EXPECT_THROW(frame(), tx::Error);
}

TEST_F(SceneScriptTest, CleanupClosesTheScriptAndGivesItsSpritesBack) {
    scene.init();
    ASSERT_EQ(frame(), 1);
    ASSERT_EQ(frame(), 1);
    std::vector<tx::Obj*> made;
    for (const auto& [id, s] : scene.scripter.objects) made.push_back(s);
    scene.cleanup();
    EXPECT_EQ(fake->count("FileRead_close("), 1);
    for (const tx::Obj* s : made) EXPECT_TRUE(s->free);
}

}  // namespace
