/*
 * Pins down how tx::parseOptions turns a command line into an Options value, what the usage and
 * version texts say, and how answerOptions and entry reply before a run begins. The parsing suites
 * are tables: a row holds the arguments after the program's path, and the test body builds an argv
 * from them and compares the parsed fields. The text tests hand a GameSetup to usageText or
 * versionText and search the returned string. The answer tests run on a fake platform, capture
 * both standard streams and read a status, where -1 means that the run goes on.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameSetup.h"
#include "app/Main.h"
#include "programs/gallery/Gallery.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakePlatform.h"
#include "tx/Input.h"

namespace {

using Action = tx::Options::Action;

// A game of its own, as the usage and the version see it.
tx::GameSetup game(tx::Operand operand = {}) {
    // Fields other than the operand keep their defaults, so a test that needs a version,
    // fast-forwarding or recorded keys sets that field on the returned copy.
    tx::GameSetup setup;
    setup.operand = std::move(operand);
    return setup;
}


struct ParseCase {
    const char* name;
    std::vector<const char*> args;  // after the program's path
    Action action;
    const char* recordName;
    const char* replayPath;
    // Compared as a whole string, so a change of wording in the parser has to be made in the table
    // too. Empty where the arguments are accepted.
    const char* problem;
};
// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter. Without it a failure would show the row as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class OptionsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OptionsParse, ReadsTheCommandLine) {
    const ParseCase& c = GetParam();
    std::vector<const char*> argv = {"/opt/tx/gallery"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // Mirrors what main receives: argv ends in a null pointer that argc does not count, hence
    // size() - 1 below. For {"--record", "demo.rpy"} the vector holds four entries and argc is 3.
    argv.push_back(nullptr);
    const tx::Options o = tx::parseOptions(static_cast<int>(argv.size() - 1), argv.data());
    EXPECT_EQ(o.action, c.action);
    EXPECT_EQ(o.recordName, c.recordName);
    EXPECT_EQ(o.replayPath, c.replayPath);
    EXPECT_EQ(o.problem, c.problem);
}

// The rows also fix what survives a misuse. Reading stops at the first argument that decides the
// outcome, so --help before --bogus is help and the other way round is a misuse. Values read
// before the problem stay in place: a refused recording name is still in recordName, and --record
// with --replay leaves both filled. A value after an equals sign starts at the first one, so
// --replay=x=y.rpy gives x=y.rpy. A lone dash is a value, but --replay after --record is not.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsParse,
    ::testing::Values(
        ParseCase{"Nothing", {}, Action::run, "", "", ""},
        ParseCase{"Record", {"--record", "demo.rpy"}, Action::run, "demo.rpy", "", ""},
        ParseCase{"RecordWithEquals", {"--record=demo.rpy"}, Action::run, "demo.rpy", "", ""},
        ParseCase{"Replay", {"--replay", "C:\\r\\a b.rpy"}, Action::run, "", "C:\\r\\a b.rpy", ""},
        ParseCase{"ReplayWithEquals", {"--replay=x=y.rpy"}, Action::run, "", "x=y.rpy", ""},
        ParseCase{"RecordAndReplay", {"--replay", "in.rpy", "--record", "out.rpy"}, Action::misuse, "out.rpy",
                  "in.rpy", "--record and --replay cannot be used together"},
        ParseCase{"RepeatedKeepsTheLast", {"--record", "a", "--record", "b"}, Action::run, "b", "", ""},
        ParseCase{"AValueMayLookLikeAShortOption", {"--record", "-"}, Action::run, "-", "", ""},
        ParseCase{"Help", {"--help"}, Action::help, "", "", ""},
        ParseCase{"Version", {"--version"}, Action::version, "", "", ""},
        ParseCase{"HelpEndsTheReading", {"--help", "--bogus"}, Action::help, "", "", ""},
        ParseCase{"VersionAfterAnOption", {"--record", "a", "--version"}, Action::version, "a", "", ""},
        ParseCase{"Unknown", {"--bogus"}, Action::misuse, "", "", "unknown option: --bogus"},
        ParseCase{"UnknownBeforeHelp", {"--bogus", "--help"}, Action::misuse, "", "", "unknown option: --bogus"},
        ParseCase{"ShortOption", {"-h"}, Action::misuse, "", "", "unknown option: -h"},
        ParseCase{"PrefixOfAnOption", {"--rec", "a"}, Action::misuse, "", "", "unknown option: --rec"},
        ParseCase{"HelpWithAValue", {"--help=1"}, Action::misuse, "", "", "unknown option: --help=1"},
        ParseCase{"Operand", {"demo.rpy"}, Action::misuse, "", "", "unexpected argument: demo.rpy"},
        ParseCase{"RecordAtTheEnd", {"--record"}, Action::misuse, "", "", "--record needs a value"},
        ParseCase{"ReplayAtTheEnd", {"--replay"}, Action::misuse, "", "", "--replay needs a value"},
        ParseCase{"EmptyValue", {"--replay", ""}, Action::misuse, "", "", "--replay needs a value"},
        ParseCase{"EmptyValueWithEquals", {"--record="}, Action::misuse, "", "", "--record needs a value"},
        ParseCase{"OptionForAValue", {"--record", "--replay", "x"}, Action::misuse, "", "",
                  "--record needs a value"},
        ParseCase{"CheckOnlyWhereOffered", {"--check"}, Action::misuse, "", "", "unknown option: --check"},
        // A recording goes inside replay/ and nowhere else.
        ParseCase{"RecordUpward", {"--record", "../x.rpy"}, Action::misuse, "../x.rpy", "",
                  "--record takes a file name inside replay/, not a path: ../x.rpy"},
        ParseCase{"RecordIntoAFolder", {"--record=a\\b.rpy"}, Action::misuse, "a\\b.rpy", "",
                  "--record takes a file name inside replay/, not a path: a\\b.rpy"},
        ParseCase{"RecordAbsolute", {"--record", "/tmp/x.rpy"}, Action::misuse, "/tmp/x.rpy", "",
                  "--record takes a file name inside replay/, not a path: /tmp/x.rpy"},
        ParseCase{"RecordOnADrive", {"--record", "C:x.rpy"}, Action::misuse, "C:x.rpy", "",
                  "--record takes a file name inside replay/, not a path: C:x.rpy"},
        ParseCase{"RecordAsTheParent", {"--record", ".."}, Action::misuse, "..", "",
                  "--record takes a file name inside replay/, not a path: .."},
        ParseCase{"RecordDotsInAName", {"--record", "a..b.rpy"}, Action::run, "a..b.rpy", "", ""},
        // The second byte of this Shift_JIS letter is a backslash's.
        ParseCase{"RecordShiftJisName", {"--record", "\x83\x5C.rpy"}, Action::run, "\x83\x5C.rpy", "", ""}),
    casename::byName);

// A program that takes one operand, as the script player takes its script.
struct OperandCase {
    const char* name;
    std::vector<const char*> args;
    const char* operand;
    const char* recordName;
    const char* problem;  // empty: a run
};
void PrintTo(const OperandCase& c, std::ostream* os) { *os << c.name; }

class OptionsOperand : public ::testing::TestWithParam<OperandCase> {};

TEST_P(OptionsOperand, TakesExactlyOne) {
    const OperandCase& c = GetParam();
    std::vector<const char*> argv = {"/opt/tx/scriptplay"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back(nullptr);
    const tx::Operand script{"SCRIPT", "the script"};
    const tx::Options o = tx::parseOptions(static_cast<int>(argv.size() - 1), argv.data(), script);
    // The expected action follows from the problem text: an empty string starts with the
    // terminating zero, so the row stands for a run, and any other text stands for a misuse.
    EXPECT_EQ(o.action, *c.problem ? Action::misuse : Action::run);
    EXPECT_EQ(o.operand, c.operand);
    EXPECT_EQ(o.recordName, c.recordName);
    EXPECT_EQ(o.problem, c.problem);
}

// An empty argument counts as an unexpected one and not as a missing operand. When a second
// operand is refused, the first stays in operand, so the row Second expects demo together with the
// misuse.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsOperand,
    ::testing::Values(OperandCase{"Alone", {"demo"}, "demo", "", ""},
                      OperandCase{"BeforeAnOption", {"demo", "--record", "a"}, "demo", "a", ""},
                      OperandCase{"AfterAnOption", {"--record", "a", "demo"}, "demo", "a", ""},
                      // The option's value is never taken for the operand.
                      OperandCase{"OnlyAnOptionsValue", {"--record", "demo"}, "", "demo", "missing SCRIPT"},
                      OperandCase{"Missing", {}, "", "", "missing SCRIPT"},
                      OperandCase{"Empty", {""}, "", "", "unexpected argument: "},
                      OperandCase{"Second", {"demo", "more"}, "demo", "", "unexpected argument: more"},
                      OperandCase{"DashIsAnOption", {"-demo"}, "", "", "unknown option: -demo"}),
    casename::byName);

// The script player's --check: every operand, none of the recording options.
struct CheckCase {
    const char* name;
    std::vector<const char*> args;
    Action action;
    std::vector<std::string> checked;
    const char* problem;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Compares the list in checked, which a program with a checker fills from its operands. It also
// covers the same program without --check, where the rule of exactly one operand still holds.
class OptionsCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(OptionsCheck, TakesEveryOperand) {
    const CheckCase& c = GetParam();
    std::vector<const char*> argv = {"/opt/tx/scriptplay"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back(nullptr);
    // The third member is the checker, and its presence is what makes --check a known option.
    // Parsing is tested here, not checking, so a lambda that returns 0 is enough.
    const tx::Operand script{"SCRIPT", "the script", [](const std::vector<std::string>&) { return 0; }};
    const tx::Options o = tx::parseOptions(static_cast<int>(argv.size() - 1), argv.data(), script);
    EXPECT_EQ(o.action, c.action);
    EXPECT_EQ(o.checked, c.checked);
    EXPECT_EQ(o.problem, c.problem);
}

// Operands are gathered in the order given, wherever --check stands among them. A plain run with
// one operand leaves checked empty, while two operands without --check are both still listed
// beside the misuse. The recording conflict is reported with the operand a already gathered.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsCheck,
    ::testing::Values(CheckCase{"One", {"--check", "demo"}, Action::check, {"demo"}, ""},
                      CheckCase{"SeveralAnywhere", {"a", "--check", "b", "c"}, Action::check, {"a", "b", "c"}, ""},
                      CheckCase{"None", {"--check"}, Action::misuse, {}, "missing SCRIPT"},
                      CheckCase{"WithARecording", {"--check", "a", "--record", "r.rpy"}, Action::misuse, {"a"},
                                "--check plays nothing, so it takes no --record or --replay"},
                      CheckCase{"WithAValue", {"--check=a"}, Action::misuse, {}, "unknown option: --check=a"},
                      // Without --check the program still plays exactly one.
                      CheckCase{"TwoToPlay", {"a", "b"}, Action::misuse, {"a", "b"}, "unexpected argument: b"},
                      CheckCase{"OneToPlay", {"a"}, Action::run, {}, ""}),
    casename::byName);

// The script player's --from LINE and --trace: where it starts, what it tells.
struct LinesCase {
    const char* name;
    std::vector<const char*> args;
    std::int32_t fromLine;
    bool trace;
    const char* problem;  // empty: a run
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class OptionsLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(OptionsLines, StartAndTrace) {
    const LinesCase& c = GetParam();
    std::vector<const char*> argv = {"/opt/tx/scriptplay"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.push_back(nullptr);
    tx::Operand script{"SCRIPT", "the script", [](const std::vector<std::string>&) { return 0; }};
    // This flag alone makes --from and --trace known options. The checker above is there for the
    // row CheckPlaysNothing, which needs --check to be accepted before the conflict can be found.
    script.playsLines = true;
    const tx::Options o = tx::parseOptions(static_cast<int>(argv.size() - 1), argv.data(), script);
    EXPECT_EQ(o.action, *c.problem ? Action::misuse : Action::run);
    EXPECT_EQ(o.problem, c.problem);
    // In the misuse rows 0 and false are mere fillers: CheckPlaysNothing passes --trace and still
    // says false. The remaining fields are therefore compared for runs only.
    if (*c.problem) return;
    EXPECT_EQ(o.operand, "demo");
    EXPECT_EQ(o.fromLine, c.fromLine);
    EXPECT_EQ(o.trace, c.trace);
}

// A fromLine of 0 stands for no --from at all, which is why an explicit 0 has to be refused. The
// upper bound is that of a signed 32-bit integer: 2147483647 is taken and 2147483648, one more, is
// refused and does not wrap round. A sign is refused as well, even in +3.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsLines,
    ::testing::Values(LinesCase{"Neither", {"demo"}, 0, false, ""},
                      LinesCase{"From", {"--from", "12", "demo"}, 12, false, ""},
                      LinesCase{"FromWithEquals", {"demo", "--from=1"}, 1, false, ""},
                      LinesCase{"FromTheLargest", {"demo", "--from", "2147483647"}, 2147483647, false, ""},
                      LinesCase{"BothAnywhere", {"--trace", "demo", "--from", "3"}, 3, true, ""},
                      LinesCase{"FromZero", {"--from", "0", "demo"}, 0, false,
                                "--from takes a line number, 1 or more: 0"},
                      LinesCase{"FromAWord", {"--from", "x12", "demo"}, 0, false,
                                "--from takes a line number, 1 or more: x12"},
                      LinesCase{"FromSigned", {"--from=+3", "demo"}, 0, false,
                                "--from takes a line number, 1 or more: +3"},
                      LinesCase{"FromBeyond32Bits", {"--from", "2147483648", "demo"}, 0, false,
                                "--from takes a line number, 1 or more: 2147483648"},
                      LinesCase{"FromWithoutAValue", {"demo", "--from"}, 0, false, "--from needs a value"},
                      LinesCase{"TraceWithAValue", {"demo", "--trace=1"}, 0, false, "unknown option: --trace=1"},
                      LinesCase{"CheckPlaysNothing", {"--check", "demo", "--trace"}, 0, false,
                                "--check plays nothing, so it takes no --from or --trace"}),
    casename::byName);

// Only a program whose operand is played line by line takes them.
TEST(OptionsParse, FromAndTraceOnlyWhereLinesArePlayed) {
    const char* from[] = {"/opt/tx/scriptplay", "--from", "3", "demo", nullptr};
    EXPECT_EQ(tx::parseOptions(4, from, {"SCRIPT", "the script"}).problem, "unknown option: --from");
    const char* trace[] = {"/opt/tx/gallery", "--trace", nullptr};
    EXPECT_EQ(tx::parseOptions(2, trace).problem, "unknown option: --trace");
    // The same operand is shown twice, first without playsLines and then with it, so the flag is
    // the one difference between the two usage texts.
    tx::Operand lines{"SCRIPT", "the script"};
    EXPECT_EQ(tx::usageText("scriptplay", game(lines)).find("--from"), std::string::npos);
    lines.playsLines = true;
    const std::string usage = tx::usageText("scriptplay", game(lines));
    // rfind with a start position of 0 can match at the very beginning and nowhere else, so a
    // result of 0 means that the text starts with this line.
    EXPECT_EQ(usage.rfind("Usage: scriptplay [--record NAME | --replay PATH] [--from LINE] [--trace] SCRIPT\n", 0), 0u)
        << usage;
    // The line break and the two spaces in front tie the match to the list of options. A mention
    // in the first usage line would not satisfy it.
    for (const char* option : {"--from LINE", "--trace"})
        EXPECT_NE(usage.find("\n  " + std::string(option) + " "), std::string::npos) << option;
}

// Help has to win over the missing operand, or a user could not ask which operand the program
// wants.
TEST(OptionsParse, HelpNeedsNoOperand) {
    const char* argv[] = {"/opt/tx/scriptplay", "--help", nullptr};
    EXPECT_EQ(tx::parseOptions(2, argv, {"SCRIPT", "the script"}).action, Action::help);
}

// An argc of 0 is legal for a process, so the parser must not reach for argv[0], nor skip a
// program path that is not there. The first call passes no array at all, the second one that holds
// just the terminator.
TEST(OptionsParse, NoArgumentsAtAllIsARun) {
    EXPECT_EQ(tx::parseOptions(0, nullptr).action, Action::run);
    const char* only[] = {nullptr};
    EXPECT_EQ(tx::parseOptions(0, only).action, Action::run);
}

struct NameCase {
    const char* path;
    const char* name;
};

// Slash, backslash and the colon of a drive all end a folder part, whichever platform runs the
// test: ./a/b\scriptplay gives scriptplay. An extension is kept. Where nothing follows the last
// separator, or the path is empty or null, the name falls back to tx.
TEST(OptionsProgramName, IsTheLastPartOfThePath) {
    for (const NameCase& c : {NameCase{"/opt/tx/gallery", "gallery"}, NameCase{"C:\\tx\\gallery.exe", "gallery.exe"},
                              NameCase{"C:scriptplay", "scriptplay"}, NameCase{"./a/b\\scriptplay", "scriptplay"},
                              NameCase{"gallery", "gallery"}, NameCase{"/opt/tx/", "tx"}, NameCase{"", "tx"}})
        EXPECT_EQ(tx::programName(c.path), c.name) << c.path;
    EXPECT_EQ(tx::programName(nullptr), "tx");
}

TEST(OptionsText, UsageNamesTheProgramAndEveryOption) {
    const std::string usage = tx::usageText("scriptplay", game());
    EXPECT_EQ(usage.rfind("Usage: scriptplay [--record NAME | --replay PATH]\n", 0), 0u) << usage;
    for (const char* option : {"--record NAME", "--replay PATH", "--help", "--version"})
        EXPECT_NE(usage.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    EXPECT_EQ(usage.back(), '\n');
}

TEST(OptionsText, UsageShowsTheOperandLinedUpWithTheOptions) {
    // Both descriptions begin in the same column: two spaces, the 6 letters of SCRIPT and 9 spaces
    // make 17, as do two spaces, the 13 characters of --record NAME and 2 spaces. The search
    // string spans the line break, so it also proves that the operand stands directly above the
    // first option.
    const std::string usage = tx::usageText("scriptplay", game({"SCRIPT", "play data/dat/SCRIPT.txt"}));
    EXPECT_EQ(usage.rfind("Usage: scriptplay [--record NAME | --replay PATH] SCRIPT\n", 0), 0u) << usage;
    EXPECT_NE(usage.find("\n  SCRIPT         play data/dat/SCRIPT.txt\n  --record NAME  "), std::string::npos) << usage;
    EXPECT_EQ(tx::usageText("gallery", game()).find("SCRIPT"), std::string::npos);
}

TEST(OptionsText, UsageOffersCheckOnlyWhereThereIsAChecker) {
    const tx::Operand plain{"SCRIPT", "play it"};
    const tx::Operand checked{"SCRIPT", "play it", [](const std::vector<std::string>&) { return 0; }};
    EXPECT_EQ(tx::usageText("scriptplay", game(plain)).find("--check"), std::string::npos);
    const std::string usage = tx::usageText("scriptplay", game(checked));
    // The seven spaces match the width of the word Usage with its colon and space, so the second
    // form of the command lines up under the first.
    EXPECT_NE(usage.find("\n       scriptplay --check SCRIPT...\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("\n  --check        "), std::string::npos) << usage;
}

// The help tells what the game keeps: what a recording holds, and which
// keys stay live in a playback (Space is just a key where nothing
// fast-forwards; a recording with the keys leaves only Escape live).
struct KeptCase {
    const char* name;
    // The two switches that the help text depends on. The table runs through all four combinations
    // of them.
    bool fastForward, replayKeys;
    const char* recordLine;  // the first line of --record
    const char* live;        // what the --replay lines say of the live keys
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class OptionsKept : public ::testing::TestWithParam<KeptCase> {};

// The usage is tested in two ways: the first line of --record literally, with its line break, and
// the longer descriptions as running text, so that they may be wrapped differently without failing
// the test.
TEST_P(OptionsKept, UsageDescribesWhatTheGameKeeps) {
    const KeptCase& c = GetParam();
    tx::GameSetup kept = game();
    kept.fastForward = c.fastForward;
    kept.replayKeys = c.replayKeys;
    const std::string usage = tx::usageText("stars", kept);
    EXPECT_NE(usage.find(std::string("\n  --record NAME  ") + c.recordLine + "\n"), std::string::npos) << usage;
    const std::size_t record = usage.find("\n  --record NAME  ");
    const std::size_t replay = usage.find("\n  --replay PATH  ");
    const std::size_t help = usage.find("\n  --help ");
    // These must stop the test and not just report: the positions are passed to substr below,
    // which throws when the start is npos.
    ASSERT_NE(record, std::string::npos) << usage;
    ASSERT_NE(replay, std::string::npos) << usage;
    ASSERT_NE(help, std::string::npos) << usage;
    // Turns a wrapped description back into one line. The line break is erased, not replaced, so
    // the indentation of the next line is what separates the words, and the regex then shrinks
    // each run of spaces to one. The slices rely on the order --record, --replay, --help, since
    // the end of one is the start of the next.
    const auto joined = [&](std::size_t from, std::size_t to) {
        std::string text = usage.substr(from, to - from);
        std::erase(text, '\n');
        return std::regex_replace(text, std::regex(" +"), " ");
    };
    const std::string recordText = joined(record, replay), replayText = joined(replay, help);
    EXPECT_NE(replayText.find(c.live), std::string::npos) << replayText;
    // Every game's installed copy records into the user's folder and finds its replays there.
    EXPECT_NE(recordText.find("where that replay/ cannot be written, in the user's own replay folder, which "
                              "standard error names"),
              std::string::npos)
        << recordText;
    EXPECT_NE(replayText.find("a bare file name the working directory lacks is looked for in the user's own "
                              "replay folder too"),
              std::string::npos)
        << replayText;
    // Both sides are truth values, so this also fails when Space is mentioned without need. Of the
    // four rows only GalleryRules has it: fast-forwarding is on and the keys are not part of the
    // recording.
    EXPECT_EQ(usage.find("Space") != std::string::npos, c.fastForward && !c.replayKeys) << usage;
    // Every line has to fit a terminal 80 columns wide, and a long description added to the help
    // breaks this first.
    std::istringstream text(usage);
    for (std::string line; std::getline(text, line);) EXPECT_LE(line.size(), 80u) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptionsKept,
    ::testing::Values(
        KeptCase{"GalleryRules", true, false, "record the mouse from the start; on quit, save it as",
                 "the keys stay live, so Space still fast-forwards"},
        KeptCase{"NoFastForward", false, false, "record the mouse from the start; on quit, save it as",
                 "; the keys stay live"},
        KeptCase{"KeysInReplays", true, true, "record the mouse and the keys from the start; on quit,",
                 "the live keys are ignored, all but Escape"},
        KeptCase{"KeysNoFastForward", false, true, "record the mouse and the keys from the start; on quit,",
                 "the live keys are ignored, all but Escape"}),
    casename::byName);

TEST(OptionsText, VersionIsTheGamesOwnOrNamesTheEngine) {
    // The whole text must match: digits, then at least one further group after a dot. A form like
    // 1.2 passes, while a bare 1 or a suffix does not. A game's own version is free of that rule,
    // as 1.4.2-beta below shows.
    EXPECT_TRUE(std::regex_match(TX_VERSION, std::regex("[0-9]+(\\.[0-9]+)+"))) << TX_VERSION;
    tx::GameSetup versioned = game();
    versioned.version = "1.4.2-beta";
    EXPECT_EQ(tx::versionText("stars", versioned), "stars 1.4.2-beta\n");
    EXPECT_EQ(tx::versionText("stars", game()), std::string("stars on tx ") + TX_VERSION + "\n");
    // The project's own programs carry the project's version.
    EXPECT_EQ(tx::versionText("gallery", tx::gallerySetup()), std::string("gallery ") + TX_VERSION + "\n");
}

// ---- Answers before a run ----

struct Printed {
    // The value returned by the call under test: -1 when the run may go on, otherwise the exit
    // status, which is 0 after help or version, 1 for a replay file that cannot be used and 2 for
    // a misuse.
    int status;
    std::string out, err;
};

class OptionsAnswer : public ::testing::Test {
protected:
    // Runs answerOptions alone on options built by hand, without the parser. Each capture has to
    // be ended by its matching Get call before the next one starts, because GoogleTest aborts on a
    // second capture of the same stream.
    Printed answer(const tx::Options& options) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = tx::answerOptions(options, "gallery", tx::gallerySetup());
        Printed p{status, "", ""};
        p.out = ::testing::internal::GetCapturedStdout();
        p.err = ::testing::internal::GetCapturedStderr();
        return p;
    }
    // Goes the whole way from the command line, as main would. The vector is taken by value, so
    // adding the program path and the null terminator does not touch the row of the table. The
    // const_cast is there because entry has main's signature, with plain char pointers.
    Printed entry(std::vector<const char*> args) {
        args.insert(args.begin(), "/opt/tx/gallery");
        args.push_back(nullptr);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status =
            tx::entry(static_cast<int>(args.size() - 1), const_cast<char**>(args.data()), tx::gallerySetup());
        Printed p{status, "", ""};
        p.out = ::testing::internal::GetCapturedStdout();
        p.err = ::testing::internal::GetCapturedStderr();
        return p;
    }

    fake::FakePlatformScope fake;
};

TEST_F(OptionsAnswer, HelpAndVersionGoToStandardOutputWithStatusZero) {
    tx::Options help;
    help.action = Action::help;
    const Printed h = answer(help);
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out, tx::usageText("gallery", tx::gallerySetup()));
    EXPECT_EQ(h.err, "");

    tx::Options version;
    version.action = Action::version;
    const Printed v = answer(version);
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, tx::versionText("gallery", tx::gallerySetup()));
    EXPECT_EQ(v.err, "");
}

TEST_F(OptionsAnswer, AMisuseGoesToStandardErrorWithStatusTwo) {
    tx::Options bad;
    bad.action = Action::misuse;
    bad.problem = "unknown option: --bogus";
    const Printed p = answer(bad);
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "gallery: unknown option: --bogus\n" + tx::usageText("gallery", tx::gallerySetup()));
}

TEST_F(OptionsAnswer, ARunGoesOnOnlyWithAReplayFileThatOpens) {
    tx::Options run;
    // Without a replay path there is nothing to look at, so the answer comes without a single call
    // to the platform.
    EXPECT_EQ(answer(run).status, -1);
    EXPECT_TRUE(fake->calls.empty());

    run.replayPath = "rec\\demo.rpy";
    const Printed missing = answer(run);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "gallery: cannot open the replay file rec\\demo.rpy: unreadable: No such file or directory\n");
    EXPECT_EQ(missing.out, "");

    // Larger than 24 hours of frames: refused like a file that is not there,
    // after a look at its header alone.
    fake->binaryFiles["rec\\demo.rpy"] = std::string(tx::Input::LONGEST_REPLAY_BYTES + 1, '\0');
    const Printed huge = answer(run);
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.err, "gallery: cannot open the replay file rec\\demo.rpy: larger than any recording: "
                        "17280021 bytes, more than the 17280020 of 24 hours\n");
    // The two counts together say that there was one read and that it was the one of 20 bytes, so
    // the body of an oversized file is not loaded.
    EXPECT_EQ(fake->count("FileStream_read("), 1);
    EXPECT_EQ(fake->count("FileStream_read(20,"), 1);
    // Takes the file down to exactly 17280020 bytes, which is still accepted: the limit itself
    // belongs to the permitted range.
    fake->binaryFiles["rec\\demo.rpy"].pop_back();
    EXPECT_EQ(answer(run).status, -1);

    // A file that hides its size, as /proc's do, and reads on without end.
    run.replayPath = "/proc/self/pagemap";
    // No size can be reported for such a file, so the limit has to be enforced while reading. That
    // is why the message says that it reads on past the limit and names no size.
    fake->endlessFiles[run.replayPath] = std::string(8, '\0');
    const Printed endless = answer(run);
    EXPECT_EQ(endless.status, 1);
    EXPECT_EQ(endless.err, "gallery: cannot open the replay file /proc/self/pagemap: larger than any recording: "
                           "it reads on past the 17280020 bytes of 24 hours\n");
    run.replayPath = "rec\\demo.rpy";

    fake->binaryFiles["rec\\demo.rpy"] = std::string(20, '\0');
    // Drops the calls of the earlier answers, so that the counts below belong to this one answer.
    // They demand one open and one close, which means that the check leaves no file open for the
    // run.
    fake->clearRecords();
    const Printed there = answer(run);
    EXPECT_EQ(there.status, -1);
    EXPECT_EQ(there.err, "");
    EXPECT_EQ(fake->count("FileStream_open(rec\\demo.rpy,rb)"), 1);
    EXPECT_EQ(fake->count("FileStream_close("), 1);
}

struct EntryCase {
    const char* name;
    std::vector<const char*> args;
    int status;
    bool usageOnOut, usageOnErr;
};
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// OptionsAnswer already derives from GoogleTest's Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class OptionsEntry : public OptionsAnswer, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(OptionsEntry, AnswersWithoutStartingThePlatform) {
    const EntryCase& c = GetParam();
    const Printed p = entry(c.args);
    EXPECT_EQ(p.status, c.status);
    EXPECT_EQ(p.out.find("Usage: gallery ") != std::string::npos, c.usageOnOut) << p.out;
    EXPECT_EQ(p.err.find("Usage: gallery ") != std::string::npos, c.usageOnErr) << p.err;
    // No window mode, no library start and no message box: these answers must work from a console
    // and leave no window behind.
    EXPECT_EQ(fake->count("ChangeWindowMode("), 0);
    EXPECT_EQ(fake->count("DxLib_Init("), 0);
    EXPECT_EQ(fake->count("MessageBoxA("), 0);
}

// The usage goes to standard output when it was asked for and to standard error after a misuse. A
// replay file that is not there is no misuse, so it ends with status 1 and without the usage.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionsEntry,
    ::testing::Values(EntryCase{"Help", {"--help"}, 0, true, false},
                      EntryCase{"Version", {"--version"}, 0, false, false},
                      EntryCase{"UnknownOption", {"--bogus"}, 2, false, true},
                      EntryCase{"MissingValue", {"--record"}, 2, false, true},
                      EntryCase{"MissingReplayFile", {"--replay", "none.rpy"}, 1, false, false}),
    casename::byName);

}  // namespace
