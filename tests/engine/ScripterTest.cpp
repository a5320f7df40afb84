/*
 * Runs small scripts through tx::Scripter one update at a time and checks which command ran in
 * which frame and what it left behind. Script text goes into the fake platform's text files, load
 * opens it, and the fixture's update reads the input and then steps the script, which returns 1
 * for a frame it used and 0 once it has ended. Results are read from the sprites held by id in
 * scripter.objects, from the free marks of the shared pool, from the cache's music handle and from
 * the fake's record of platform calls.
 */
#include "tx/Scripter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "objects/Obj.h"
#include "tests/support/AllocationCounter.h"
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
std::string scriptPath(const std::string& name) { return kBase + "data\\dat\\" + name + ".txt"; }
std::string imagePath(const std::string& name) { return kBase + "data\\img\\" + name + ".png"; }

// A "new" line that makes sprite 1, the marker for "the next command ran".
const std::string kMarker = "new,1,face,10,20,255,0,0,1";

class ScripterTest : public fake::EngineStage {
protected:
    ScripterTest() : EngineStage(kBase) {}
    void SetUp() override {
        EngineStage::SetUp();
        // The size matters to the tests that fill the pool: all but one means 99 sprites taken.
        tx::objPool.initPool(100);
        fake->addImage(imagePath("face"), 64, 32);
        fake->addImage(imagePath("big"), 128, 96);
        fake->soundFiles.insert(kBase + "data\\snd\\PageA@22.wav");
        fake->soundFiles.insert(kBase + "data\\bgm\\ttttB.mp3");
        // From here the record holds the test's own calls, so counts start at zero.
        fake->clearRecords();
    }

    // Writes the text and opens it at once. It does not close what ran before: a second call in
    // one test goes through load alone, which keeps the sprites and the pause, so tests that want
    // a fresh start call scripter.close() first.
    void loadScript(const std::string& content, const std::string& name = "test") {
        fake->textFiles[scriptPath(name)] = content;
        scripter.load(name);
    }
    // One frame as a scene runs it: the input first, then the script.
    int update() {
        tx::input->update();
        return scripter.update();
    }
    // The key stays down for all later updates of the test; nothing here lets it go.
    void holdSpace() { fake->keysDown.insert(tx::KEY_INPUT_SPACE); }
    // Gives nullptr for an id the script does not hold. It uses find because operator[] would add
    // the id to the map and falsify the checks on objects.size().
    tx::Obj* held(int id) {
        const auto found = scripter.objects.find(id);
        return found == scripter.objects.end() ? nullptr : found->second;
    }
    // Counts over the whole pool, so it also sees sprites that were taken but are not held under
    // any id.
    int spritesInUse() {
        int n = 0;
        for (std::size_t i = 0; i < tx::objPool.size(); ++i) n += tx::objPool.at(i).free ? 0 : 1;
        return n;
    }
    // Takes every free sprite but one, so the next acquire empties the pool.
    std::vector<tx::Obj*> fillPoolButOne() {
        std::vector<tx::Obj*> taken;
        while (spritesInUse() + 1 < static_cast<int>(tx::objPool.size())) taken.push_back(tx::objPool.acquire());
        return taken;
    }

    tx::Scripter scripter;
};

// ---- What one line costs -------------------------------------------------

enum class Outcome { Skipped, CostsFrame, Fatal };

struct LineCase {
    const char* name;
    std::string line;
    Outcome outcome;
    // Compared with the start of the error text alone.
    const char* messagePrefix = "";  // for Fatal
};

// Gives gtest the case's name for its messages, in place of the struct's raw bytes. The other case
// types below have the same operator for the same reason.
std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

class ScripterLine : public ScripterTest, public ::testing::WithParamInterface<LineCase> {};

// The line comes first, the marker after it: a skipped line lets the marker run in
// the same update, a line that costs its frame pushes it to the next one.
TEST_P(ScripterLine, RunsSkipsOrFails) {
    const LineCase& c = GetParam();
    loadScript(c.line + "\n" + kMarker + "\n");
    switch (c.outcome) {
        case Outcome::Skipped:
            EXPECT_EQ(update(), 1);
            EXPECT_NE(held(1), nullptr);
            break;
        case Outcome::CostsFrame:
            EXPECT_EQ(update(), 1);
            EXPECT_EQ(held(1), nullptr);
            // The line itself must not have taken a sprite either; a lone "new" is the case that
            // could.
            EXPECT_EQ(spritesInUse(), 0);
            EXPECT_EQ(update(), 1);
            EXPECT_NE(held(1), nullptr);
            break;
        case Outcome::Fatal:
            try {
                update();
                // ADD_FAILURE lets the test go on, so the sprite count below is checked even when
                // no error came.
                ADD_FAILURE() << "no error raised";
            } catch (const tx::Error& e) {
                EXPECT_EQ(std::string(e.what()).rfind(c.messagePrefix, 0), 0u) << e.what();
            }
            // A "new" or "text" line with too few fields must not leave a sprite taken: no id
            // would lead to it, so nothing could give it back.
            EXPECT_EQ(spritesInUse(), 0);
            break;
    }
}

const char* const kIndexError = "index out of range: tx.Scripter(";
const char* const kUnknown = "unknown command: tx.Scripter(";

// A line without a comma is harmless whatever its word: "jump" costs a frame, while "jump,1" is an
// unknown command and fatal. The same rule splits the two tab cases, since "#" opens a comment at
// the start or after spaces but not after a tab. Words are compared with their case, so "New" is
// unknown.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScripterLine,
    ::testing::Values(LineCase{"HashFirst", "#note, with a comma", Outcome::Skipped},
                      LineCase{"SpacesThenHash", "    # indented, with a comma", Outcome::Skipped},
                      LineCase{"EmptyLine", "", Outcome::Skipped},
                      LineCase{"TabThenHash", "\t# no comment", Outcome::CostsFrame},
                      LineCase{"TabThenHashWithComma", "\t#x, y", Outcome::Fatal, kUnknown},
                      LineCase{"HashAfterText", "move # not a comment", Outcome::CostsFrame},
                      LineCase{"OnlySpaces", "     ", Outcome::CostsFrame},
                      LineCase{"SleepAlone", "sleep", Outcome::CostsFrame},
                      LineCase{"NewAlone", "new", Outcome::CostsFrame},
                      LineCase{"UnknownAlone", "jump", Outcome::CostsFrame},
                      LineCase{"Move", "move,1,5,5", Outcome::CostsFrame},
                      LineCase{"DeleteOfUnknownId", "delete,7", Outcome::CostsFrame},
                      LineCase{"SleepZero", "sleep,0", Outcome::CostsFrame},
                      LineCase{"SleepNegative", "sleep,-3", Outcome::CostsFrame},
                      LineCase{"UnknownWord", "jump,1", Outcome::Fatal, kUnknown},
                      LineCase{"WordIsCaseSensitive", "New,1,face,0,0,255,0,0,1", Outcome::Fatal, kUnknown},
                      LineCase{"EmptyWord", ",1", Outcome::Fatal, kUnknown},
                      LineCase{"NewWithEightFields", "new,1,face,0,0,255,0,0", Outcome::Fatal, kIndexError},
                      LineCase{"TextWithFiveFields", "text,1,0,0,hello", Outcome::Fatal, kIndexError},
                      LineCase{"MusicWithTwoFields", "music,ttttB", Outcome::Fatal, kIndexError}),
    casename::byName);

TEST_F(ScripterTest, ScriptOfOnlyCommentsAndEmptyLinesEndsInTheFirstUpdate) {
    // The last line has no line break and still counts as a comment.
    loadScript("# one\n\n   # two\n\n#three");
    EXPECT_EQ(update(), 0);
}

TEST_F(ScripterTest, LastCommandReturnsOneThenEveryUpdateZeroAndTheSpritesStay) {
    loadScript(kMarker + "\n# trailing comment\n\n");
    // The update that runs the last command still returns 1, though only a comment and empty lines
    // follow; the end is told by the next one.
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(update(), 0);
    EXPECT_EQ(update(), 0);
    ASSERT_NE(held(1), nullptr);
    EXPECT_FALSE(held(1)->free);
}

TEST_F(ScripterTest, EveryUpdateRunsOneCommandAtMost) {
    // The empty line and the comment before the third command cost nothing, so the third update
    // already reaches it.
    loadScript("new,1,face,0,0,255,0,0,1\nnew,2,face,0,0,255,0,0,1\n\n# c\nnew,3,face,0,0,255,0,0,1\n");
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(update(), 1);
        EXPECT_EQ(scripter.objects.size(), static_cast<std::size_t>(n));
    }
    EXPECT_EQ(update(), 0);
}

// ---- Fields ----------------------------------------------------------------

struct SplitCase {
    const char* name;
    std::string line;
    std::vector<std::string> fields;
};

std::ostream& operator<<(std::ostream& os, const SplitCase& c) { return os << c.name; }

class ScripterSplit : public ScripterTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(ScripterSplit, SplitsAtEveryCommaAndTrims) {
    tx::Scripter::Fields fields;
    scripter.splitLine(GetParam().line, fields);
    // The fields are copied into plain strings so that they can be compared with the expected
    // list, and its length with them.
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()), GetParam().fields);
}

// A line with n commas gives n + 1 fields, empty ones included: "a," gives two, and a line of
// spaces gives one empty field. Trimming takes white space off both ends of a field and leaves it
// inside, as in "two words".
INSTANTIATE_TEST_SUITE_P(
    Fields, ScripterSplit,
    ::testing::Values(SplitCase{"Plain", "a,b,c", {"a", "b", "c"}},
                      SplitCase{"EveryKindOfWhiteSpace", " \ta\v ,\f b\r\n", {"a", "b"}},
                      SplitCase{"InnerSpaceKept", "text, two words ", {"text", "two words"}},
                      SplitCase{"EmptyFieldsCount", "a,,b", {"a", "", "b"}},
                      SplitCase{"TrailingComma", "a,", {"a", ""}},
                      SplitCase{"OnlySpaces", "   ", {""}},
                      // 0xA0 and 0x85 count as spaces in some encodings, never in Shift_JIS.
                      SplitCase{"HighBytesAreNoWhiteSpace", "text,\x82\xa0,\x85", {"text", "\x82\xa0", "\x85"}}),
    casename::byName);

TEST_F(ScripterTest, SpacesAndTabsAroundFieldsMakeTheSameSprite) {
    // The second line is the first with spaces and tabs around its fields, so both must pass the
    // same checks.
    for (const std::string line : {"new,3,face,120,80,200,9,1,0", " \tnew \t, 3\t,  face , 120,80 ,\t200, 9 ,1 ,0\t "}) {
        SCOPED_TRACE(line);
        loadScript(line);
        ASSERT_EQ(update(), 1);
        ASSERT_EQ(scripter.objects.size(), 1u);
        const tx::Obj* s = held(3);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->image, tx::cache->getImage("face"));
        EXPECT_TRUE(s->hasImage);
        EXPECT_EQ(s->width, 64.0f);
        EXPECT_EQ(s->height, 32.0f);
        EXPECT_EQ(s->x, 120.0f);
        EXPECT_EQ(s->y, 80.0f);
        EXPECT_EQ(s->alpha, 200.0f);
        EXPECT_EQ(s->angle, 1.0f);
        EXPECT_EQ(s->transFlag, 0);
        EXPECT_EQ(s->layer, 4);
        EXPECT_EQ(s->blendMode, tx::DX_BLENDMODE_ALPHA);
        // Gives sprite 3 back before the next round. A load alone would keep it, and the checks
        // could then pass on the old sprite even if the second line made none.
        scripter.close();
    }
}

TEST_F(ScripterTest, NewResetsTheSpriteItTakes) {
    tx::Obj* dirty = tx::objPool.acquire();
    dirty->vx = 5;
    dirty->life = 3;
    dirty->text = "left over";
    dirty->release();
    // The pool hands out the sprite after its cursor: this one again once all others are taken.
    fillPoolButOne();
    loadScript("new,1,,0,0,255,0,0,1");
    ASSERT_EQ(update(), 1);
    // Makes sure that the script got the used sprite; with any other one, the checks below would
    // prove nothing.
    ASSERT_EQ(held(1), dirty);
    EXPECT_EQ(dirty->vx, 0.0f);
    EXPECT_EQ(dirty->life, -1);
    EXPECT_TRUE(dirty->text.empty());
    EXPECT_FALSE(dirty->hasImage);  // an empty name attaches none
}

// ---- Numbers ---------------------------------------------------------------

struct NumberCase {
    const char* name;
    std::string field;
    std::int32_t value;
};

std::ostream& operator<<(std::ostream& os, const NumberCase& c) { return os << c.name; }

// readNumber is called without a scripter, so these cases need neither the stage nor the pool.
class ScripterNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ScripterNumber, ReadsDecimal) { EXPECT_EQ(tx::Scripter::readNumber(GetParam().field), GetParam().value); }

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Reading takes one sign at most and then digits up to the first other character: "3.9" gives 3,
// while "+-3" and "- 3" give 0 because no digit follows the sign. Values beyond 32 bits stop at
// the nearer limit. The longest cases have more digits than 64 bits can hold, so reading into a
// wider integer and cutting down afterwards would not be enough.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ScripterNumber,
    ::testing::Values(NumberCase{"Plain", "42", 42}, NumberCase{"Plus", "+7", 7}, NumberCase{"Minus", "-13", -13},
                      NumberCase{"LeadingWhiteSpace", " \t 12", 12}, NumberCase{"TrailingGarbage", "12px", 12},
                      NumberCase{"Fraction", "3.9", 3}, NumberCase{"LeadingZeros", "007", 7},
                      NumberCase{"NoDigits", "abc", 0}, NumberCase{"Empty", "", 0}, NumberCase{"SignAlone", "-", 0},
                      NumberCase{"TwoSigns", "+-3", 0}, NumberCase{"SpaceAfterSign", "- 3", 0},
                      NumberCase{"Largest", "2147483647", kMax}, NumberCase{"Smallest", "-2147483648", kMin},
                      NumberCase{"JustAboveLargest", "2147483648", kMax},
                      NumberCase{"JustBelowSmallest", "-2147483649", kMin},
                      NumberCase{"FarBeyond", "99999999999999999999999999", kMax},
                      NumberCase{"FarBelow", "-99999999999999999999999999", kMin}),
    casename::byName);

TEST_F(ScripterTest, MalformedNumbersInACommandReadAsTheirDigits) {
    // Each number is read on its own: the id "5x" becomes 5, x becomes 12, y becomes -3, the alpha
    // "abc" becomes 0 and the angle "2rad" becomes 2.
    loadScript("new,5x,face,12px,-3y,abc,zz,2rad,1");
    ASSERT_EQ(update(), 1);
    const tx::Obj* s = held(5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->x, 12.0f);
    EXPECT_EQ(s->y, -3.0f);
    EXPECT_EQ(s->alpha, 0.0f);
    EXPECT_EQ(s->angle, 2.0f);
}

// ---- Pauses ----------------------------------------------------------------

struct SleepCase {
    const char* name;
    int frames;
    bool space;
    int nextRunsIn;  // update after the sleep line that runs the next command
};

std::ostream& operator<<(std::ostream& os, const SleepCase& c) { return os << c.name; }

class ScripterSleep : public ScripterTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(ScripterSleep, NextCommandWaits) {
    const SleepCase& c = GetParam();
    loadScript("sleep," + std::to_string(c.frames) + "\n" + kMarker);
    if (c.space) holdSpace();
    ASSERT_EQ(update(), 1);  // the sleep line itself
    int n = 0;
    // The bound of 100 ends the loop if the marker never runs; the longest case needs 31 updates.
    while (held(1) == nullptr && n < 100) {
        ASSERT_EQ(update(), 1);
        ++n;
    }
    EXPECT_EQ(n, c.nextRunsIn);
}

// An update takes 1 off the pause, or 10 while space is held, and the update that uses it up does
// not yet run the next command. So 30 frames need 30 updates and the marker comes in the 31st.
// With space, 30 goes 20, 10, 0 and the marker comes in the fourth; 25 goes 15, 5, -5 and takes
// just as long; 10 is used up at once and the marker comes in the second.
INSTANTIATE_TEST_SUITE_P(Pauses, ScripterSleep,
                         ::testing::Values(SleepCase{"OneFrame", 1, false, 2}, SleepCase{"Thirty", 30, false, 31},
                                           SleepCase{"ThirtyWithSpace", 30, true, 4},
                                           SleepCase{"TwentyFiveWithSpace", 25, true, 4},
                                           SleepCase{"TenWithSpace", 10, true, 2}),
                         casename::byName);

TEST_F(ScripterTest, SpaceCountdownMayEndBelowZero) {
    loadScript("sleep,25\n" + kMarker);
    holdSpace();
    update();
    std::vector<int> counts;
    for (int i = 0; i < 3; ++i) {
        update();
        counts.push_back(scripter.sleepCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{15, 5, -5}));
    // The pause is over at -5, yet that update was spent on it; the command runs in the next one.
    // A test for exactly zero would never end this pause.
    EXPECT_EQ(held(1), nullptr);
    update();
    EXPECT_NE(held(1), nullptr);
}

// ---- Ids -------------------------------------------------------------------

struct ReplaceCase {
    const char* name;
    std::string first;
    std::string second;
    // Tells the two kinds of sprite apart: a text has no image, so a picture left from the sprite
    // before would show.
    bool secondHasImage;
};

std::ostream& operator<<(std::ostream& os, const ReplaceCase& c) { return os << c.name; }

class ScripterReplace : public ScripterTest, public ::testing::WithParamInterface<ReplaceCase> {};

// With the pool down to its last free sprite, releasing the old sprite before
// taking the new one would hand the old one straight back.
TEST_P(ScripterReplace, NewSpriteIsTakenBeforeTheOldIsReleased) {
    const ReplaceCase& c = GetParam();
    // The first line takes the last free sprite, so none is free when the second asks for one. It
    // must still get a sprite, and another than the one it replaces.
    fillPoolButOne();
    loadScript(c.first + "\n" + c.second);
    ASSERT_EQ(update(), 1);
    tx::Obj* old = held(1);
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(update(), 1);
    // The id is still held once, now pointing to the new sprite.
    ASSERT_EQ(scripter.objects.size(), 1u);
    tx::Obj* now = held(1);
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, old);
    EXPECT_FALSE(now->free);
    EXPECT_TRUE(old->free);
    EXPECT_EQ(now->hasImage, c.secondHasImage);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, ScripterReplace,
    ::testing::Values(ReplaceCase{"NewOverNew", "new,1,face,0,0,255,0,0,1", "new,1,big,0,0,255,0,0,1", true},
                      ReplaceCase{"TextOverNew", "new,1,face,0,0,255,0,0,1", "text,1,5,5,hi,0", false},
                      ReplaceCase{"NewOverText", "text,1,5,5,hi,0", "new,1,big,0,0,255,0,0,1", true}),
    casename::byName);

TEST_F(ScripterTest, DeleteGivesTheSpriteBackAndForgetsTheId) {
    loadScript("new,2,face,0,0,255,0,0,1\nnew,3,face,0,0,255,0,0,1\ndelete,2");
    update();
    update();
    // The pointer is fetched before the delete, for afterwards the id no longer leads to the
    // sprite whose free mark is checked.
    tx::Obj* two = held(2);
    ASSERT_NE(two, nullptr);
    update();
    EXPECT_TRUE(two->free);
    EXPECT_EQ(held(2), nullptr);
    ASSERT_NE(held(3), nullptr);
    EXPECT_FALSE(held(3)->free);
}

TEST_F(ScripterTest, CloseReleasesTheSpritesAndTheFile) {
    // After two updates the sleep line is still ahead, so this closes a script in the middle and
    // not one that has run out.
    loadScript("new,1,face,0,0,255,0,0,1\ntext,2,0,0,hi,0\nsleep,5");
    update();
    update();
    tx::Obj* one = held(1);
    tx::Obj* two = held(2);
    // Kept because close sets scriptFile back to 0, and the check needs to know which file was
    // closed.
    const int file = scripter.scriptFile;
    fake->clearRecords();
    scripter.close();
    EXPECT_TRUE(one->free);
    EXPECT_TRUE(two->free);
    EXPECT_TRUE(scripter.objects.empty());
    EXPECT_EQ(scripter.scriptFile, 0);
    EXPECT_EQ(fake->count("FileRead_close(" + std::to_string(file) + ")"), 1);
}

// After close the pool may hand the script's old sprites to someone else; a
// script loaded again must not reach them through the ids it used before.
TEST_F(ScripterTest, ReloadedScriptCannotTouchSpritesThroughStaleIds) {
    loadScript("new,1,face,0,0,255,0,0,1\nnew,2,face,0,0,255,0,0,1", "first");
    update();
    update();
    tx::Obj* formerOne = held(1);
    tx::Obj* formerTwo = held(2);
    scripter.close();

    // Someone else takes sprites until both former ones are theirs.
    std::vector<tx::Obj*> theirs;
    while (std::find(theirs.begin(), theirs.end(), formerOne) == theirs.end() ||
           std::find(theirs.begin(), theirs.end(), formerTwo) == theirs.end()) {
        // Ends the test if the pool does not hand out the two former sprites, instead of taking
        // sprites for ever.
        ASSERT_LT(theirs.size(), 200u);
        tx::Obj* s = tx::objPool.acquire();
        s->reset();
        // A mark of the new owner: a reset or a "new" through a stale pointer would overwrite it.
        s->x = 777;
        theirs.push_back(s);
    }

    // Both ids were used by the closed script. The delete must find nothing under 1, and the new 2
    // must not release the sprite that once stood there.
    loadScript("delete,1\nnew,2,big,0,0,255,0,0,1", "second");
    update();
    update();
    for (const tx::Obj* former : {formerOne, formerTwo}) {
        EXPECT_FALSE(former->free);
        EXPECT_EQ(former->x, 777.0f);
        EXPECT_FALSE(former->hasImage);
    }
    ASSERT_EQ(scripter.objects.size(), 1u);
    EXPECT_NE(held(2), formerTwo);
}

// The counterpart of close: loading over an open script changes the file and nothing else. The
// sleep line set the pause to 3, so three updates of the second script go by on it and its first
// command runs in the fourth.
TEST_F(ScripterTest, LoadingAgainClosesTheOldFileAndKeepsSpritesAndPause) {
    loadScript("new,1,face,0,0,255,0,0,1\nsleep,3", "first");
    update();
    update();
    const int oldFile = scripter.scriptFile;
    fake->clearRecords();
    loadScript("new,2,face,0,0,255,0,0,1", "second");
    EXPECT_EQ(fake->count("FileRead_close(" + std::to_string(oldFile) + ")"), 1);
    EXPECT_NE(held(1), nullptr);
    EXPECT_EQ(update(), 1);  // the pause carried over
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(held(2), nullptr);
    EXPECT_EQ(update(), 1);
    EXPECT_NE(held(2), nullptr);
    EXPECT_NE(held(1), nullptr);
}

// ---- Texts, sounds and music ----------------------------------------------

struct TextCase {
    const char* name;
    std::string line;
    std::int32_t fontSize;
    std::int32_t textShown;
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

class ScripterText : public ScripterTest, public ::testing::WithParamInterface<TextCase> {};

// textShown counts bytes. The text is two characters of two bytes each, a space and "hi", which
// makes 7; pace 0 shows it whole at once, while pace 3 starts at 0 and leaves the rest to later
// frames.
TEST_P(ScripterText, MakesATextSprite) {
    loadScript(GetParam().line);
    ASSERT_EQ(update(), 1);
    const tx::Obj* s = held(4);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->text, "\x82\xb1\x82\xf1 hi");
    EXPECT_EQ(s->x, 30.0f);
    EXPECT_EQ(s->y, 40.0f);
    EXPECT_EQ(s->layer, 5);
    EXPECT_EQ(s->blendMode, 0);
    EXPECT_EQ(s->alpha, 255.0f);
    EXPECT_FALSE(s->hasImage);
    EXPECT_EQ(s->fontSize, GetParam().fontSize);
    EXPECT_EQ(s->textShown, GetParam().textShown);
}

// A font size that is left out, zero or negative gives 24. The spaces around the text in
// FontSizeSet are trimmed, so the length stays 7.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScripterText,
    ::testing::Values(TextCase{"NoFontSize", "text,4,30,40,\x82\xb1\x82\xf1 hi,0", 24, 7},
                      TextCase{"FontSizeZero", "text,4,30,40,\x82\xb1\x82\xf1 hi,0,0", 24, 7},
                      TextCase{"FontSizeNegative", "text,4,30,40,\x82\xb1\x82\xf1 hi,0,-8", 24, 7},
                      TextCase{"FontSizeSet", "text,4,30,40, \x82\xb1\x82\xf1 hi ,0,32", 32, 7},
                      TextCase{"Typewriter", "text,4,30,40,\x82\xb1\x82\xf1 hi,3", 24, 0}),
    casename::byName);

TEST_F(ScripterTest, SePlaysTheCachedSoundOnceInTheBackground) {
    loadScript("se,PageA@22.wav\nse,PageA@22.wav");
    update();
    update();
    // Asked for after the script has run, this must return the handle the script used. The load
    // count below includes this call and still has to be 1.
    const int handle = tx::cache->getSound("PageA@22.wav");
    EXPECT_EQ(fake->count("LoadSoundMem(" + kBase + "data\\snd\\PageA@22.wav,"), 1);
    EXPECT_EQ(fake->count("PlaySoundMem(" + std::to_string(handle) + ",1,1)"), 2);
}

TEST_F(ScripterTest, MusicStartsTheTrackWithItsLoopPositionAndAnEmptyNameStopsIt) {
    loadScript("music,ttttB,1500\nmusic,,-1");
    update();
    // Kept for the last check: stopping sets the cache's handle to -1, and the fake then has to
    // show that this very sound was deleted.
    const int track = tx::cache->musicHandle();
    ASSERT_NE(track, -1);
    EXPECT_EQ(fake->count("LoadSoundMem(" + kBase + "data\\bgm\\ttttB.mp3,"), 1);
    EXPECT_EQ(fake->count("SetLoopPosSoundMem(1500," + std::to_string(track) + ")"), 1);
    EXPECT_EQ(fake->count("PlaySoundMem(" + std::to_string(track) + ",1,1)"), 1);
    update();
    EXPECT_EQ(tx::cache->musicHandle(), -1);
    EXPECT_EQ(fake->deletedSounds, std::vector<int>{track});
}

// ---- Starting at a line, and tracing -----------------------------------------

// Before line 10: pictures, texts and deletes stand, the last track plays
// from there, and no sound, pause or frame is spent on the way.
TEST_F(ScripterTest, FromALineRunsTheLinesBeforeItAtOnceAndPlaysOnFromThere) {
    scripter.fromLine = 10;
    const std::string script =
        "music,ttttB,1500\nnew,1,face,10,20,255,0,0,1\nse,PageA@22.wav\nsleep,100\ntext,2,0,0,hello,5\n"
        "music,,-1\nmusic,ttttB,700\ndelete,1\n# from here\nnew,3,big,0,0,255,0,0,1\nsleep,2\n" +
        kMarker + "\n";
    loadScript(script);
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(update(), 1);
        EXPECT_EQ(held(1), nullptr);
        ASSERT_NE(held(2), nullptr);
        // All five bytes of "hello" are shown. Played in the usual way, a text with a pace starts
        // at 0.
        EXPECT_EQ(held(2)->textShown, 5);
        ASSERT_NE(held(3), nullptr);
        EXPECT_EQ(fake->count("LoadSoundMem(" + kBase + "data\\snd\\"), 0);
        const int track = tx::cache->musicHandle();
        ASSERT_NE(track, -1);
        EXPECT_EQ(fake->callsStartingWith("SetLoopPosSoundMem("),
                  std::vector<std::string>{"SetLoopPosSoundMem(700," + std::to_string(track) + ")"});
        // The line there plays as it would: its pause, then the next command.
        EXPECT_EQ(update(), 1);
        EXPECT_EQ(update(), 1);
        EXPECT_EQ(update(), 1);
        EXPECT_EQ(held(1), nullptr);
        EXPECT_EQ(update(), 1);
        EXPECT_NE(held(1), nullptr);
        EXPECT_EQ(update(), 0);
        // Loaded again (F5), it starts at the same line.
        scripter.close();
        // The track is stopped by hand so that the second round has to start it anew, and the
        // record is cleared so that its counts do not include the first round.
        tx::cache->stopMusic();
        fake->clearRecords();
        loadScript(script);
    }
    // gtest evaluates what is streamed only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(ScripterTest, AScriptEndingBeforeTheLineItStartsAtSaysSoAndStandsAsAtItsEnd) {
    scripter.fromLine = 50;
    loadScript("new,1,face,0,0,255,0,0,1\nmusic,ttttB,-1\n");
    EXPECT_EQ(update(), 0);
    EXPECT_NE(held(1), nullptr);
    EXPECT_NE(tx::cache->musicHandle(), -1);
    EXPECT_EQ(errors.lines,
              std::vector<std::string>{"test.txt:2: warning: the script ends before line 50, where it was to start playing"});
}

// Each line that runs, the lines run at once before the start included, as written less the spaces around it.
TEST_F(ScripterTest, TraceTellsEachLineAsItRuns) {
    scripter.trace = true;
    scripter.fromLine = 3;
    loadScript("# a comment\n  sleep , 1 \n\nmove,1\njump,1\n");
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"test.txt:2: sleep , 1", "test.txt:4: move,1"}));
    EXPECT_THROW(update(), tx::Error);
    // The trace of a line comes before the line is carried out, so a line that fails is still
    // seen, followed by its error.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"test.txt:2: sleep , 1", "test.txt:4: move,1", "test.txt:5: jump,1",
                                                      "test.txt:5: error: unknown command \"jump\""}));
}

// ---- Failures ----------------------------------------------------------------

TEST_F(ScripterTest, UpdateWithoutAnOpenScriptFails) {
    EXPECT_THROW(
        {
            try {
                scripter.update();
            } catch (const tx::Error& e) {
                EXPECT_STREQ(e.what(), "cannot read script");
                // Thrown on so that EXPECT_THROW sees it too: the inner block checks the text, the
                // outer one that there was an error at all.
                throw;
            }
        },
        tx::Error);
    loadScript("sleep,1");
    scripter.close();
    EXPECT_THROW(scripter.update(), tx::Error);
}

// Read no further than a script may go, however long it says it is; the
// player then fails as at any error, naming the line.
TEST_F(ScripterTest, AScriptWithoutEndFailsWhereAScriptMayGoNoFurther) {
    fake->recordCalls = false;
    fake->endlessFiles[scriptPath("proc")] = "# on and on\n";
    // Opening succeeds; the failure comes in the update. Each line is a comment and costs no
    // frame, so that single update reads on until it meets the limit.
    scripter.load("proc");
    EXPECT_THROW(update(), tx::Error);
    EXPECT_EQ(errors.lines, std::vector<std::string>{"proc.txt:" +
                                                     std::to_string(tx::Scripter::kLongestScript / 12 + 1) +
                                                     ": error: the script goes on past 16 MB, more than a script "
                                                     "may hold: it is read no further"});
}

TEST_F(ScripterTest, LoadOfAMissingScriptNamesIt) {
    try {
        scripter.load("missing");
        ADD_FAILURE() << "no error raised";
    } catch (const tx::Error& e) {
        EXPECT_STREQ(e.what(), "cannot read:missing");
    }
    EXPECT_EQ(fake->count("FileRead_open(" + scriptPath("missing") + ",0)"), 1);
    // A failed load leaves the same 0 that close does, so no file counts as open.
    EXPECT_EQ(scripter.scriptFile, 0);
}

// ---- Cost ------------------------------------------------------------------

TEST_F(ScripterTest, PausesCommentsAndQuietCommandsAllocateNothing) {
    loadScript("new,1,face,0,0,255,0,0,1\nsleep,3\n# comment\n\nmove,1,2,3\nsleep,2\n  move,9\ndelete,1\n");
    // Recording a call would allocate memory itself and spoil the count.
    fake->recordCalls = false;
    ASSERT_EQ(update(), 1);  // fills the field list once
    // Opened after the first update on purpose. The "new" line has nine fields and the later lines
    // have four at most, so the list already has the room they need.
    fake::AllocationScope scope;
    // The ten updates are the sleep line and its 3 frames, a move, the second sleep line and its 2
    // frames, another move and the delete; the comment and the empty line cost none.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(update(), 1);
    EXPECT_EQ(update(), 0);
    EXPECT_EQ(scope.count(), 0u);
    EXPECT_EQ(held(1), nullptr);
}

}  // namespace
