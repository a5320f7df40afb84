#include "programs/scriptplay/SceneScript.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "tx/TextPanel.h"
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
        tx::objPool.initPool(100);
        fake->addImage(kBase + "data\\img\\face.png", 64, 32);
        fake->soundFiles.insert(kDoor);
        fake->textFiles[kBase + "data\\dat\\play.txt"] = kScript;
        fake->clearRecords();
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
    int spritesInPool() const {
        int n = 0;
        for (std::size_t i = 0; i < tx::objPool.size(); ++i) n += tx::objPool.at(i).free ? 0 : 1;
        return n;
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

// ---- Live reload ----------------------------------------------------------

class SceneScriptReload : public SceneScriptTest {
protected:
    const std::string kPath = kBase + "data\\dat\\play.txt";
    void SetUp() override {
        SceneScriptTest::SetUp();
        fake->soundFiles.insert(kBase + "data\\bgm\\ttttB.mp3");
        // What the check of a reload looks for.
        for (const char* file : {"img\\face.png", "bgm\\ttttB.mp3"}) fake->binaryFiles[kBase + "data\\" + file] = "";
        fake->textFiles[kPath] = "music,ttttB,0\n" + kScript;
        fake->modifiedTimes[kPath] = 100;
        scene.init();
        for (int i = 0; i < 4; ++i) ASSERT_EQ(frame(), 1);
        ASSERT_EQ(scene.scripter.objects.size(), 2u);
        music = tx::cache->musicHandle();
        ASSERT_NE(music, -1);
        for (const auto& [id, s] : scene.scripter.objects) shown.push_back(s);
    }
    void pressF5() {
        fake->keysDown.insert(tx::KEY_INPUT_F5);
        ASSERT_EQ(frame(), 1);
        fake->keysDown.erase(tx::KEY_INPUT_F5);
    }
    // Saves the script; the scene looks once a second.
    void save(const std::string& content, std::int64_t time) {
        fake->textFiles[kPath] = content;
        fake->modifiedTimes[kPath] = time;
    }
    void secondPasses() {
        fake->now += tx::SceneScript::kLookEveryMs;
        ASSERT_EQ(frame(), 1);
    }
    int reloads() const {
        return static_cast<int>(std::count(errors.lines.begin(), errors.lines.end(), "play.txt: reloaded"));
    }
    // Everything the first run showed or played is gone.
    void expectTheOldRunGone() {
        for (const tx::Obj* s : shown) EXPECT_TRUE(s->free);
        EXPECT_EQ(fake->count("DeleteSoundMem(" + std::to_string(music) + ",0)"), 1);
    }
    // Nothing plays: the first run's sprites stay, dimmed under the panel,
    // which shows the errors; the music is stopped.
    void expectErrorsShown(const std::vector<std::string>& shownErrors) {
        for (const tx::Obj* s : shown) {
            EXPECT_FALSE(s->free);
            EXPECT_LT(s->brightness, 128);
            EXPECT_LT(s->layer, tx::TextPanel::kLayer);
        }
        EXPECT_EQ(tx::cache->musicHandle(), -1);
        std::vector<std::string> lines = {"Not played: save the script mended, or press F5, to try again."};
        lines.insert(lines.end(), shownErrors.begin(), shownErrors.end());
        // A row that starts further in goes on with the line above it.
        std::vector<std::string> panel;
        for (const std::string& row : scene.problems.rows())
            if (row.starts_with("    ") && !panel.empty())
                panel.back() += " " + row.substr(4);
            else
                panel.push_back(row);
        EXPECT_EQ(panel, lines);
        // Drawn every frame over everything, while they stand.
        tx::flushQueue();
        ASSERT_EQ(frame(), 1);
        ASSERT_EQ(tx::queuedCount(tx::TextPanel::kLayer), static_cast<int>(scene.problems.rows().size()));
        EXPECT_EQ(tx::queuedRecord(tx::TextPanel::kLayer, 1)->text.string, scene.problems.rows()[1]);
        EXPECT_EQ(fake->count("MessageBoxA("), 0);
    }

    int music = -1;
    std::vector<tx::Obj*> shown;
};

TEST_F(SceneScriptReload, F5PlaysTheScriptAgainFromItsFirstLine) {
    pressF5();
    EXPECT_EQ(reloads(), 1);
    expectTheOldRunGone();
    // The first line ran in the same frame: the music again, nothing shown yet.
    EXPECT_NE(tx::cache->musicHandle(), -1);
    EXPECT_TRUE(scene.scripter.objects.empty());
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(scene.scripter.objects.size(), 1u);
    // Held, it does not reload again; pressed again, it does.
    fake->keysDown.insert(tx::KEY_INPUT_F5);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(frame(), 1);
    fake->keysDown.clear();
    ASSERT_EQ(frame(), 1);
    EXPECT_EQ(reloads(), 2);
    pressF5();
    EXPECT_EQ(reloads(), 3);
}

TEST_F(SceneScriptReload, F5OnlyCountsWhileTheWindowHasTheKeyboard) {
    fake->active = false;
    pressF5();
    EXPECT_EQ(reloads(), 0);
}

TEST_F(SceneScriptReload, SavingTheFileReloadsItWithinASecond) {
    save("new,5,face,0,0,255,0,0,1\nsleep,100\n", 200);
    // Looked at once a second at most: nothing yet.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(frame(), 1);
    EXPECT_LT(fake->count("FileModifiedTime("), 3);
    secondPasses();
    EXPECT_EQ(reloads(), 1);
    expectTheOldRunGone();
    EXPECT_EQ(scene.scripter.objects.count(5), 1u);
    // The same time again is no change.
    secondPasses();
    secondPasses();
    EXPECT_EQ(reloads(), 1);
}

// Checked first: a bad line plays nothing of the new script, the first run stays dimmed under its errors.
TEST_F(SceneScriptReload, ErrorsFoundOnReloadPlayNothingAndShowOverTheDimmedStage) {
    save("new,5,face,0,0,255,0,0,1\nsleep,2\njump,1\nslep,1\nnew,6,gone,0,0,255,0,0,1\n", 200);
    secondPasses();
    // Every problem on standard error, as --check tells them.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "play.txt: reloaded", "play.txt:3: error: unknown command \"jump\"",
                                "play.txt:4: error: unknown command \"slep\": did you mean \"sleep\"?",
                                "play.txt:5: warning: new: there is no picture data/img/gone.png"}));
    EXPECT_EQ(scene.scripter.objects.count(5), 0u);
    expectErrorsShown({"play.txt:3: error: unknown command \"jump\"",
                       "play.txt:4: error: unknown command \"slep\": did you mean \"sleep\"?"});
    for (int i = 0; i < 20; ++i) ASSERT_EQ(frame(), 1);
    EXPECT_EQ(scene.scripter.objects.count(5), 0u);

    // Mended and saved, it plays again, and the panel goes.
    save("new,6,face,0,0,255,0,0,1\n", 300);
    secondPasses();
    expectTheOldRunGone();
    EXPECT_FALSE(scene.problems.shown());
    EXPECT_EQ(scene.scripter.objects.count(6), 1u);
    ASSERT_EQ(frame(), 1);
    EXPECT_TRUE(scene.scriptEnded);

    // Escape still ends the program.
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    EXPECT_EQ(framesUntilEnd(100), 81);
}

// What only playing finds (a sound that cannot be loaded) is shown the same way.
TEST_F(SceneScriptReload, AnErrorWhileAReloadPlaysIsShownOverWhatItShowed) {
    save("new,5,face,0,0,255,0,0,1\nse,gone.wav\n", 200);
    secondPasses();
    ASSERT_EQ(frame(), 1);
    ASSERT_EQ(scene.scripter.objects.count(5), 1u);
    shown = {scene.scripter.objects.at(5)};
    const std::string failure = "play.txt:2: error: se: file not found:" + kBase + "data\\snd\\gone.wav";
    EXPECT_EQ(errors.lines.back(), failure);
    expectErrorsShown({failure});
    // The next reload tries again.
    pressF5();
    EXPECT_EQ(reloads(), 2);
    EXPECT_TRUE(shown.front()->free);
}

TEST_F(SceneScriptReload, AScriptGoneAtTheReloadIsToldAndAwaited) {
    fake->textFiles.erase(kPath);
    fake->modifiedTimes.erase(kPath);
    secondPasses();
    const std::string gone = "play.txt:1: error: cannot read the script: " + kPath +
                             ": unreadable: No such file or directory";
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"play.txt: reloaded", gone}));
    expectErrorsShown({gone});
    for (int i = 0; i < 5; ++i) ASSERT_EQ(frame(), 1);
    save("new,7,face,0,0,255,0,0,1\n", 400);
    secondPasses();
    EXPECT_EQ(scene.scripter.objects.count(7), 1u);
}

TEST_F(SceneScriptReload, NoReloadOnceTheDoorCloses) {
    fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
    ASSERT_EQ(frame(), 1);
    fake->keysDown = {tx::KEY_INPUT_F5};
    save("sleep,1\n", 200);
    secondPasses();
    EXPECT_EQ(reloads(), 0);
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
