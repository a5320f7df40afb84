/*
 * Pins the wording, line numbers and order of what is told about bad scripts, both by
 * tx::checkScripts and by tx::Scripter as it plays. A test puts script text into the fake
 * platform's file tables, runs the checker or the player on it, and compares errors.lines with the
 * full list expected. The fixture stocks one picture, one sound and one track, so a name in a
 * script either hits one of these or is missing. The playing tests build on the same fixture and
 * step a scripter frame by frame, where a fatal line also leaves as a tx::Error.
 */
#include "tx/ScriptCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/Obj.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineStage.h"
#include "tests/support/FakePlatform.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/Scripter.h"
#include "tx/Utils.h"

namespace {

// Paths are made by plain appending, so the closing backslash is needed: scriptPath("s") gives
// C:\play\data\dat\s.txt.
const std::string kBase = "C:\\play\\";
std::string scriptPath(const std::string& name) { return kBase + "data\\dat\\" + name + ".txt"; }
// Longer than the 1,023 bytes the reader takes at once. With ",1" after it the line has 1,502
// bytes: the first piece is 1,023 letters without a comma, a lone word that is let pass, and the
// second is the last 477 letters with ",1", which is told as an unknown command.
const std::string kLong(1500, 'a');

using Lines = std::vector<std::string>;

// Holds the small data folder that scripts are checked against. The scripts themselves are added
// by each test, and one that is named but not added counts as unreadable, which several tests rely
// on.
class ScriptCheckTest : public fake::EngineStage {
protected:
    ScriptCheckTest() : EngineStage(kBase) {}
    void SetUp() override {
        EngineStage::SetUp();
        // The playing tests further down derive from this fixture and take their sprites from this
        // pool.
        tx::objPool.initPool(100);
        // What --check looks for, and what the player loads.
        for (const char* file : {"img\\face.png", "snd\\PageA@22.wav", "bgm\\ttttB.mp3"})
            fake->binaryFiles[kBase + "data\\" + file] = "";
        // The fake keeps these tables apart from binaryFiles, so each file is entered twice. A new
        // file has to go into both, or --check and the player would disagree on whether it is
        // there.
        fake->addImage(kBase + "data\\img\\face.png", 64, 32);
        fake->soundFiles.insert(kBase + "data\\snd\\PageA@22.wav");
        fake->soundFiles.insert(kBase + "data\\bgm\\ttttB.mp3");
        // Drops the calls recorded while the stage was set up, so that a count in a test speaks of
        // that test's own calls.
        fake->clearRecords();
    }
    // Stores the text under the name's path and checks that one script. The result is the status
    // of the check, 0 or 1; the problems themselves end up in errors.lines.
    int check(const std::string& content, const std::string& name = "s") {
        fake->textFiles[scriptPath(name)] = content;
        return tx::checkScripts({name});
    }
};

// A script that says nothing of its size and reads on (a /proc file): read
// as far as a script may go, then told as an error, and the check ends.
TEST_F(ScriptCheckTest, AScriptWithoutEndIsReadNoFurtherThanAScriptMayGo) {
    // At 12 bytes a line, over a million lines are read before the limit stops the reader, so the
    // calls are not recorded.
    fake->recordCalls = false;
    fake->endlessFiles[scriptPath("proc")] = "# on and on\n";
    // "s" has no text file here. Its own error in the list shows that giving up on the first
    // script does not keep the next one from being tried.
    EXPECT_EQ(tx::checkScripts({"proc", "s"}), 1);
    // The line that goes past the limit, 12 bytes a line.
    const std::string line = std::to_string(tx::Scripter::kLongestScript / 12 + 1);
    // The limit divided by 12, rounded down, is the number of whole lines that fit; the line after
    // them is the first to go past it, hence the 1 added above.
    const Lines expected{"proc.txt:" + line +
                             ": error: the script goes on past 16 MB, more than a script may hold: it is read no "
                             "further",
                         "s.txt:1: error: cannot read the script: " + scriptPath("s") +
                             ": unreadable: No such file or directory"};
    EXPECT_EQ(errors.lines, expected);
}

// ---- --check: each problem once, at the line of the file it lies on ----------

struct CheckCase {
    const char* name;
    // The bytes as the file would hold them. Japanese characters, the byte-order mark and broken
    // bytes are written as hex escapes, so the encoding of this source file cannot change what is
    // tested.
    std::string script;
    Lines problems;  // in order, exactly
};
// gtest finds this by the argument's type and prints the case's name with it; without it, a
// failure would show the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture already is a gtest test;
// TestWithParam would add a second Test base.
class ScriptCheckTable : public ScriptCheckTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ScriptCheckTable, ReportsEveryProblemAtItsLine) {
    const CheckCase& c = GetParam();
    bool anError = false;
    // The expected status is worked out from the expected lines, so a case cannot contradict
    // itself. One ": error: " among them asks for 1, as in TooFewFields with three errors and a
    // warning; warnings alone, as in Numbers, leave it 0.
    for (const std::string& line : c.problems) anError = anError || line.find(": error: ") != line.npos;
    EXPECT_EQ(check(c.script), anError ? 1 : 0);
    // The whole list is compared, so a warning too many fails a case just as a missing one does.
    // That is how the quiet limits are tested: in SilentWrongPlay alpha 0 and 255, angle 6, a
    // sleep of 0 and font size 200 stand beside the values that are told, and nothing is expected
    // for them.
    EXPECT_EQ(errors.lines, c.problems);
    // Checking plays nothing.
    EXPECT_EQ(fake->count("PlaySoundMem("), 0);
    EXPECT_EQ(fake->count("LoadGraph("), 0);
    // DxLib_Init opens the window, so a check that called it would bring one up.
    EXPECT_EQ(fake->count("DxLib_Init("), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptCheckTable,
    ::testing::Values(
        CheckCase{"Clean",
                  "# every command\nmusic,ttttB,0\nnew,1,face,400,300,255,0,0,1\n\n  # indented\nsleep,+10\n"
                  "se,PageA@22.wav\ntext,2,64,524,\x82\xa0\x82\xa2,8,28\nmove,1\ndelete,1\nmusic,,-1\n"
                  "new,3,,0,0,0,0,0,0\n",
                  {}},
        CheckCase{"UnknownCommands",
                  "# a comment\nSleep,10\n\njump,1\n",
                  {"s.txt:2: error: unknown command \"Sleep\": commands are lower case, as in \"sleep\"",
                   "s.txt:4: error: unknown command \"jump\""}},
        CheckCase{"TooFewFields",
                  "new,1,face,0,0,255,0,0\ntext,1,0,0,hi\nmusic,ttttB\nsleep\n",
                  {"s.txt:1: error: new needs 9 fields, this line has 8",
                   "s.txt:2: error: text needs 6 fields, this line has 5",
                   "s.txt:3: error: music needs 3 fields, this line has 2",
                   "s.txt:4: warning: sleep needs 2 fields, this line has 1: it does nothing"}},
        CheckCase{"WouldBeComments",
                  "\t# quiet\n\t# a note, with a comma\n\x81\x40# full-width\n",
                  {"s.txt:1: warning: the line looks like a comment but is not one: a tab comes before \"#\", "
                   "where only spaces may; it runs as a line that does nothing",
                   "s.txt:2: error: unknown command \"# a note\": the line looks like a comment but is not one, for "
                   "a tab comes before \"#\", where only spaces may",
                   "s.txt:3: warning: the line looks like a comment but is not one: a full-width space comes before "
                   "\"#\", where only spaces may; it runs as a line that does nothing"}},
        CheckCase{"ByteOrderMark",
                  "\xEF\xBB\xBFnew,1,face,0,0,255,0,0,1\n",
                  {"s.txt:1: warning: the file starts with a UTF-8 byte-order mark: scripts are Shift_JIS, without one",
                   "s.txt:1: error: unknown command \"new\": its word begins with the file's byte-order mark"}},
        CheckCase{"Numbers",
                  "new,1,face,1.5,x,255,0,0,1\nsleep,99999999999\ndelete,-2147483649\ntext,1,0,0,t,0, 12px\n",
                  {"s.txt:1: warning: field 3 (x) \"1.5\" is not a decimal integer: it is read as 1",
                   "s.txt:1: warning: field 4 (y) \"x\" is not a decimal integer: it is read as 0",
                   "s.txt:2: warning: field 1 (frames) \"99999999999\" is outside 32 bits: it is read as 2147483647",
                   "s.txt:3: warning: field 1 (id) \"-2147483649\" is outside 32 bits: it is read as -2147483648",
                   "s.txt:3: warning: delete: no earlier line shows id -2147483648, so nothing is removed",
                   "s.txt:4: warning: field 6 (font size) \"12px\" is not a decimal integer: it is read as 12"}},
        // A track named with its own extension is taken as it is.
        CheckCase{"FilesAndExtensions",
                  "se,PageA@22\nnew,1,face.png,0,0,255,0,0,1\nmusic,ttttB.mp3,-1\nnew,2,gone,0,0,255,0,0,1\n"
                  "se,gone.wav\n",
                  {"s.txt:1: warning: se \"PageA@22\" has no extension: a sound is named with its file's, as in "
                   "\"PageA@22.wav\"",
                   "s.txt:1: warning: se: there is no sound data/snd/PageA@22",
                   "s.txt:2: warning: new \"face.png\" is looked for as data/img/face.png.png: name the picture "
                   "without its extension",
                   "s.txt:2: warning: new: there is no picture data/img/face.png.png",
                   "s.txt:4: warning: new: there is no picture data/img/gone.png",
                   "s.txt:5: warning: se: there is no sound data/snd/gone.wav"}},
        // ".." steps that lead out of the data folder, by either separator;
        // steps that stay in it, and a trail byte 0x5C, which is no separator.
        CheckCase{"OutsideTheDataFolder",
                  "new,1,../../secret,0,0,255,0,0,1\nse,..\\..\\..\\x.wav\nmusic,../../../up,-1\n"
                  "new,2,../../data/img/face,0,0,255,0,0,1\nnew,3,\x83\x5c..\\..\\..\\face,0,0,255,0,0,1\n",
                  {"s.txt:1: warning: new \"../../secret\" reaches outside the data folder: the picture is looked for "
                   "as data/img/../../secret.png",
                   "s.txt:1: warning: new: there is no picture data/img/../../secret.png",
                   "s.txt:2: warning: se \"..\\..\\..\\x.wav\" reaches outside the data folder: the sound is looked "
                   "for as data/snd/../../../x.wav",
                   "s.txt:2: warning: se: there is no sound data/snd/../../../x.wav",
                   "s.txt:3: warning: music \"../../../up\" reaches outside the data folder: the track is looked for "
                   "as data/bgm/../../../up.mp3",
                   "s.txt:3: warning: music: there is no track data/bgm/../../../up.mp3",
                   "s.txt:4: warning: new: there is no picture data/img/../../data/img/face.png",
                   "s.txt:5: warning: new: there is no picture data/img/\x83/../../../face.png"}},
        CheckCase{"NotShiftJis",
                  "text,1,0,0,caf\xC3\xA9,0\ntext,1,0,0,\x83\x65\xFF,0\n# caf\xC3\xA9, in a comment\n",
                  {"s.txt:1: warning: the line is UTF-8 text: scripts are Shift_JIS, so it shows as other characters",
                   "s.txt:2: warning: byte 0xFF at column 14 is not Shift_JIS"}},
        // The reader cuts at 1,023 bytes; the pieces run as lines, on the same line of the file.
        CheckCase{"LongLines",
                  kLong + ",1\nmove," + std::string(1018, 'b') + "\nsleep,x\r\nsleep,y\n",
                  {"s.txt:1: warning: the line is longer than the reader's 1,023 bytes: it is split, and each piece "
                   "runs as a line of its own",
                   "s.txt:1: error: unknown command \"" + std::string(kLong.size() - 1023, 'a') + "\"",
                   "s.txt:3: warning: field 1 (frames) \"x\" is not a decimal integer: it is read as 0",
                   "s.txt:4: warning: field 1 (frames) \"y\" is not a decimal integer: it is read as 0"}},
        // Numbers that play otherwise than meant, each at its line; the edges themselves are fine.
        CheckCase{"SilentWrongPlay",
                  "new,1,face,400,300,-20,0,0,1\nnew,2,face,400,300,300,0,6,1\nnew,3,face,0,0,255,0,90,1\n"
                  "new,4,face,0,0,0,0,-7,1\nsleep,-5\nsleep,0\ntext,5,10,10,big,0,400\ntext,6,10,10,ok,0,200\n"
                  "delete,9\ndelete,1\ndelete,1\n",
                  {"s.txt:1: warning: field 5 (alpha) -20 is outside 0 to 255: the picture is not seen",
                   "s.txt:2: warning: field 5 (alpha) 300 is outside 0 to 255: it is shown as 255",
                   "s.txt:3: warning: field 7 (angle) 90 is beyond a whole turn (6.28) in radians: did you mean "
                   "degrees?",
                   "s.txt:4: warning: field 7 (angle) -7 is beyond a whole turn (6.28) in radians: did you mean "
                   "degrees?",
                   "s.txt:5: warning: field 1 (frames) -5 is negative: the line waits no frame",
                   "s.txt:7: warning: field 6 (font size) 400 is beyond 200: a few letters that large fill the screen",
                   "s.txt:9: warning: delete: no earlier line shows id 9, so nothing is removed",
                   "s.txt:11: warning: delete: no earlier line shows id 1, so nothing is removed"}},
        // A word where the pace belongs, or fields beyond the font size; a
        // mistyped number is only that.
        CheckCase{"CommaInText",
                  "text,1,10,10,Hello, world,0,24\ntext,2,10,10,Hello, world,0\ntext,3,10,10,Hi, you\n"
                  "text,4,10,10,t,8f\n",
                  {"s.txt:1: warning: fields cannot hold a comma: the text is cut after \"Hello\"",
                   "s.txt:2: warning: fields cannot hold a comma: the text is cut after \"Hello\"",
                   "s.txt:3: warning: fields cannot hold a comma: the text is cut after \"Hi\"",
                   "s.txt:4: warning: field 5 (pace) \"8f\" is not a decimal integer: it is read as 8"}},
        // Within two letters of a command (one for the shortest words), or
        // another language's word for it; files named in other letter case.
        CheckCase{"DidYouMean",
                  "slep,10\nwait,5\nmucis,ttttB,0\nxx,1\nsw,a.wav\nmusic,ttttb,0\nnew,1,Face,0,0,255,0,0,1\n"
                  "se,pagea@22.WAV\n",
                  {"s.txt:1: error: unknown command \"slep\": did you mean \"sleep\"?",
                   "s.txt:2: error: unknown command \"wait\": did you mean \"sleep\"?",
                   "s.txt:3: error: unknown command \"mucis\": did you mean \"music\"?",
                   "s.txt:4: error: unknown command \"xx\"",
                   "s.txt:5: error: unknown command \"sw\": did you mean \"se\"?",
                   "s.txt:6: warning: music: there is no track data/bgm/ttttb.mp3: did you mean \"ttttB\"?",
                   "s.txt:7: warning: new: there is no picture data/img/Face.png: did you mean \"face\"?",
                   "s.txt:8: warning: se: there is no sound data/snd/pagea@22.WAV: did you mean \"PageA@22.wav\"?"}},
        CheckCase{"LinesEndedByCrLf",
                  "# a\r\n\r\njump,1\r\n",
                  {"s.txt:3: error: unknown command \"jump\""}}),
    casename::byName);

// NAME.txt is NAME; a path is any file, whose pictures are still the data folder's.
TEST_F(ScriptCheckTest, AScriptIsNamedByNameByFileNameOrByPath) {
    fake->textFiles[scriptPath("slides")] = "new,1,gone,0,0,255,0,0,1\n";
    // The first line finds its picture although the script lies on another drive, which shows that
    // pictures are not looked for beside the script.
    fake->textFiles["D:\\mine\\draft.txt"] = "new,1,face,0,0,255,0,0,1\nnew,2,gone,0,0,255,0,0,1\n";
    // The missing pictures are mere warnings; the status is 1 because of none.txt, which cannot be
    // read. "slides" and "slides.txt" are one file given twice, and it is checked and told twice.
    EXPECT_EQ(tx::checkScripts({"slides", "slides.txt", "D:\\mine\\draft.txt", "D:/mine/none.txt"}), 1);
    // The parentheses around the list are for the preprocessor, which would otherwise take the
    // commas between the braces as further macro arguments.
    EXPECT_EQ(errors.lines,
              (Lines{"slides.txt:1: warning: new: there is no picture data/img/gone.png",
                     "slides.txt:1: warning: new: there is no picture data/img/gone.png",
                     "D:\\mine\\draft.txt:2: warning: new: there is no picture data/img/gone.png",
                     "D:/mine/none.txt:1: error: cannot read the script: D:/mine/none.txt: unreadable: No such file "
                     "or directory"}));
}

TEST_F(ScriptCheckTest, EveryScriptIsCheckedAndAnyErrorMakesTheStatusOne) {
    fake->textFiles[scriptPath("good")] = "sleep,1\n";
    fake->textFiles[scriptPath("odd")] = "sleep,x\n";
    EXPECT_EQ(tx::checkScripts({"good", "odd"}), 0);
    EXPECT_EQ(errors.lines,
              Lines{"odd.txt:1: warning: field 1 (frames) \"x\" is not a decimal integer: it is read as 0"});
    // Reports pile up over calls, so the list is emptied before the second check; otherwise the
    // warning about "odd" would stand in front of the new error.
    errors.lines.clear();
    EXPECT_EQ(tx::checkScripts({"absent", "good"}), 1);
    EXPECT_EQ(errors.lines, Lines{"absent.txt:1: error: cannot read the script: " + scriptPath("absent") +
                                ": unreadable: No such file or directory"});
    // One close for each script that was opened: "good" and "odd" in the first check, "good" again
    // in the second. "absent" was never open, so there is nothing to close.
    EXPECT_EQ(fake->count("FileRead_close("), 3);
}

// ---- While playing: the same words, and the failure report unchanged -------

class ScriptPlayDiagnostics : public ScriptCheckTest {
protected:
    void load(const std::string& content) {
        fake->textFiles[scriptPath("s")] = content;
        scripter.load("s");
    }
    // One frame: the input is refreshed before the script steps, because a pause looks at the
    // keys.
    int update() {
        tx::input->update();
        return scripter.update();
    }
    tx::Scripter scripter;
};

TEST_F(ScriptPlayDiagnostics, AnErrorNamesItsLineBeforeItTravelsOn) {
    // The faulty line is the fourth of the file, with a comment and an empty line before it, so a
    // count of commands instead of lines would show up as 2.
    load("# start\nnew,1,face,0,0,255,0,0,1\n\nnew,2,face,0,0,255,0,0\n");
    EXPECT_EQ(update(), 1);
    // A problem is told when its line runs, not at the load: the fourth line is still ahead here.
    EXPECT_TRUE(errors.lines.empty());
    try {
        update();
        FAIL() << "no error";
    } catch (const tx::Error& e) {
        // rfind with position 0 looks at the start alone, which makes this a test for a prefix;
        // what follows the parenthesis is left open.
        EXPECT_EQ(std::string(e.what()).rfind("index out of range: tx.Scripter(", 0), 0u) << e.what();
    }
    EXPECT_EQ(errors.lines, Lines{"s.txt:4: error: new needs 9 fields, this line has 8"});
}

TEST_F(ScriptPlayDiagnostics, AFailureBelowTheScripterIsToldWithItsCommand) {
    // No sound can be loaded from here on. A missing sound ends the play with an error, whereas
    // --check gives a warning for it, and a missing picture or track is a warning in both.
    fake->soundFiles.clear();
    load("se,gone.wav\n");
    EXPECT_THROW(update(), tx::Error);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0], "s.txt:1: error: se: file not found:" + kBase + "data\\snd\\gone.wav");
}

TEST_F(ScriptPlayDiagnostics, WarningsComeAsTheLinesRunAndTheScriptGoesOn) {
    load("new,1,gone,0,0,255,0,0,1\n\t# not quite\nmusic,none,-1\nsleep,2s\nnew,2,face,0,0,255,0,0,1\n");
    EXPECT_EQ(update(), 1);
    EXPECT_EQ(errors.lines, Lines{"s.txt:1: warning: new: the picture data/img/gone.png cannot be loaded"});
    // Stops at the second sprite, and also when the script ends, so that a sprite which never
    // comes fails the check below instead of looping for ever.
    while (update() == 1 && scripter.objects.size() < 2) {
    }
    // One of the two is sprite 1: a picture that cannot be loaded still leaves its sprite under
    // the id.
    EXPECT_EQ(scripter.objects.size(), 2u);
    EXPECT_EQ(errors.lines,
              (Lines{"s.txt:1: warning: new: the picture data/img/gone.png cannot be loaded",
                     "s.txt:2: warning: the line looks like a comment but is not one: a tab comes before \"#\", "
                     "where only spaces may; it runs as a line that does nothing",
                     "s.txt:3: warning: music: the track data/bgm/none.mp3 cannot be played",
                     "s.txt:4: warning: field 1 (frames) \"2s\" is not a decimal integer: it is read as 2"}));
}

// What needs the lines before, or the data folder's files, is told by the player too.
TEST_F(ScriptPlayDiagnostics, UnshownIdsAndFilesInOtherCaseAreToldAsTheLinesRun) {
    // The first delete is quiet although Face was not loaded, since the id was shown all the same.
    // The second is told, for by then the id is gone again.
    load("new,1,Face,0,0,255,0,0,1\nmusic,ttttb,-1\ndelete,1\ndelete,1\nnew,2,face,0,0,300,0,0,1\n");
    while (update() == 1) {
    }
    EXPECT_EQ(errors.lines,
              (Lines{"s.txt:1: warning: new: the picture data/img/Face.png cannot be loaded: did you mean \"face\"?",
                     "s.txt:2: warning: music: the track data/bgm/ttttb.mp3 cannot be played: did you mean \"ttttB\"?",
                     "s.txt:4: warning: delete: no earlier line shows id 1, so nothing is removed",
                     "s.txt:5: warning: field 5 (alpha) 300 is outside 0 to 255: it is shown as 255"}));
    EXPECT_EQ(scripter.objects.size(), 1u);
}

TEST_F(ScriptPlayDiagnostics, AMissingScriptIsToldAsTheLoadFails) {
    EXPECT_THROW(scripter.load("absent"), tx::Error);
    EXPECT_EQ(errors.lines, Lines{"absent.txt:1: error: cannot read the script: " + scriptPath("absent") +
                                ": unreadable: No such file or directory"});
}

TEST_F(ScriptPlayDiagnostics, LinesRunWithoutAScriptTellNothing) {
    // execute runs a line handed to it directly. With no script open there is no file name or line
    // number to put before a message, so the exception alone carries the failure.
    EXPECT_THROW(scripter.execute("jump,1"), tx::Error);
    EXPECT_TRUE(errors.lines.empty());
}

}  // namespace
