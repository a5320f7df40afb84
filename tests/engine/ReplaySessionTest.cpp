#include "app/ReplaySession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "programs/gallery/Gallery.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/FreshEngine.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

const std::string kBase = "/opt/tx\\";
const std::string kReplayDir = kBase + "replay\\";
constexpr int kIntroUpdates = 750;
constexpr int kLeft = static_cast<int>(tx::Key::Left), kRight = static_cast<int>(tx::Key::Right),
              kReturn = static_cast<int>(tx::Key::Return);

std::string numbered(const char* format, int n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

std::int32_t headerWord(const std::string& file, int index) {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b)
        v = (v << 8) | static_cast<unsigned char>(file[static_cast<std::size_t>(index * 4 + b)]);
    return static_cast<std::int32_t>(v);
}

// Whole runs of the program against the double, with the command line given.
class ReplaySessionRun : public ::testing::Test {
protected:
    void SetUp() override {
        fake->directories.insert(kReplayDir);
        fake->soundFiles = {kBase + "data\\snd\\PageA@22.wav", kBase + "data\\snd\\doorlock2.wav"};
        for (const char* name : {"title_back", "logo", "ptcl"}) fake->addImage(image(name), 64, 64);
        for (int n = 1; n <= 7; ++n) {
            for (const char* format : {"title%02d", "belt%02d", "album0%d"})
                fake->addImage(image(numbered(format, n)), 64, 64);
            fake->addImage(image(numbered("s_album0%d", n)), 80, 80);
            fake->addImage(image(numbered("s_album0%d_on", n)), 80, 80);
        }
        fake->onProcessMessage = [this] {
            ++frames;
            if (onFrame) onFrame(frames);
        };
    }

    static std::string image(const std::string& name) { return kBase + "data\\img\\" + name + ".png"; }

    // Another run of the program, as a new process would start it.
    void startAgain() {
        fake::freshProcess();
        frames = 0;
    }

    int run(std::vector<std::string> args, const tx::GameSetup& setup = tx::gallerySetup()) {
        args.insert(args.begin(), "/opt/tx/gallery");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        return tx::entry(static_cast<int>(args.size()), argv.data(), setup);
    }

    // Escape in frame `at`: the program ends 80 updates later.
    std::function<void(int)> escapeAt(int at, std::function<void(int)> more = {}) {
        return [this, at, more](int n) {
            if (more) more(n);
            if (n == at) fake->keysDown.insert(tx::KEY_INPUT_ESCAPE);
            if (n == at + 1) fake->keysDown.erase(tx::KEY_INPUT_ESCAPE);
        };
    }

    // The first frame whose pump saw the line written; 0 if it never came.
    int frameOfLine(const std::string& line) const {
        auto it = lineFrames.find(line);
        return it == lineFrames.end() ? 0 : it->second;
    }
    std::function<void(int)> watchLines(std::function<void(int)> inner) {
        return [this, inner](int n) {
            for (const auto& l : out.lines)
                if (!lineFrames.count(l)) lineFrames[l] = n;
            if (n == 1) linesBeforeTheFirstUpdate = out.lines.size();
            inner(n);
        };
    }

    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
    int frames = 0;
    std::function<void(int)> onFrame;
    std::map<std::string, int> lineFrames;
    std::size_t linesBeforeTheFirstUpdate = 0;
};

TEST_F(ReplaySessionRun, RecordingStartsWithTheFirstUpdateAndIsSavedTwiceOnQuit) {
    fake->performanceCounter = 0x0000000500000003ull;
    onFrame = escapeAt(10);
    ASSERT_EQ(run({"--record", "demo.rpy"}), 0);
    ASSERT_EQ(fake->binaryFiles.count(kReplayDir + "new.rpy"), 1u);
    ASSERT_EQ(fake->binaryFiles.count(kReplayDir + "demo.rpy"), 1u);
    const std::string& file = fake->binaryFiles[kReplayDir + "demo.rpy"];
    EXPECT_EQ(file, fake->binaryFiles[kReplayDir + "new.rpy"]);
    // One frame for each update of the run, from the very first.
    EXPECT_EQ(file.size(), 20u + 4u * static_cast<unsigned>(frames));
    EXPECT_EQ(frames, 10 + 1 + 80);  // the key counts from the next update
    // The generator got a seed at the start, and the file keeps it; the rest is 0.
    ASSERT_EQ(fake->seeds.size(), 1u);
    EXPECT_EQ(headerWord(file, 0), static_cast<std::int32_t>(fake->seeds[0]));
    EXPECT_NE(headerWord(file, 0), 0);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(headerWord(file, i), 0) << "header word " << i;
    // Seeded once the scene is built, before its first update; saved before the shutdown.
    EXPECT_LT(fake->indexOf("LoadSoundMem("), fake->indexOf("SRand("));
    EXPECT_LT(fake->indexOf("SRand("), fake->indexOf("GetMouseInput("));
    EXPECT_LT(fake->indexOf("FileStream_close("), fake->indexOf("DxLib_End("));
}

// The user asked for the files: each one not saved is named on standard
// error with why, and the run ends with status 1 after its usual shutdown.
TEST_F(ReplaySessionRun, ARecordingThatCannotBeSavedIsReportedWithStatusOne) {
    fake->directories.clear();
    onFrame = escapeAt(3);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run({"--record", "demo.rpy"}), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "gallery: the recording was not saved: " + kReplayDir + "new.rpy: cannot write: No such file or directory\n"
              "gallery: the recording was not saved: " + kReplayDir + "demo.rpy: cannot write: No such file or directory\n");
    EXPECT_TRUE(fake->binaryFiles.empty());
    EXPECT_EQ(out.lines.back().rfind("graph load:", 0), 0u);
}

TEST_F(ReplaySessionRun, AFreshSeedEachRun) {
    std::vector<unsigned> seeds;
    for (std::uint64_t counter : {1000ull, 1001ull, 0x100000000ull}) {
        startAgain();
        fake->seeds.clear();
        fake->performanceCounter = counter;
        onFrame = escapeAt(1);
        ASSERT_EQ(run({"--record", "a.rpy"}), 0);
        ASSERT_EQ(fake->seeds.size(), 1u);
        seeds.push_back(fake->seeds[0]);
    }
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end()) << "two counters gave one seed";
}

TEST_F(ReplaySessionRun, WithoutOptionsNothingIsRecordedOrPlayed) {
    onFrame = escapeAt(3);
    ASSERT_EQ(run({}), 0);
    EXPECT_EQ(fake->count("FileStream_"), 0);
    EXPECT_TRUE(fake->seeds.empty());
    EXPECT_EQ(fake->windowTitle, " ");
}

TEST_F(ReplaySessionRun, AFailedRunSavesNothing) {
    onFrame = [](int n) {
        if (n == 5) throw std::runtime_error("broken");
    };
    EXPECT_EQ(run({"--record", "demo.rpy"}), 1);
    EXPECT_TRUE(fake->binaryFiles.empty());
}

// The user's round: record while the mouse opens album 3, then play it back
// with the mouse left alone. The same album opens in the same update, and
// standard output is the same apart from the lines of the replay's header.
TEST_F(ReplaySessionRun, APlayedBackSessionOpensTheSameAlbumInTheSameUpdate) {
    const int clickAt = kIntroUpdates + 40;
    std::function<void(int)> mouse = [&](int n) {
        if (n == clickAt - 10) {
            fake->mouseX = 56;  // album 3's button
            fake->mouseY = 456;
        }
        if (n == clickAt) fake->mouseButtons = 1;
        if (n == clickAt + 1) fake->mouseButtons = 0;
        if (n == clickAt + 30) fake->mouseX = 700;
    };
    fake->mouseX = 400;
    fake->mouseY = 590;
    onFrame = watchLines(escapeAt(clickAt + 100, mouse));
    ASSERT_EQ(run({"--record", "demo.rpy"}), 0);
    const int recordedOpen = frameOfLine("make cache:album03");
    ASSERT_GT(recordedOpen, clickAt) << "the recording did not open album 3";
    const std::vector<std::string> recordedLines = out.lines;
    const std::size_t initLines = linesBeforeTheFirstUpdate;
    const std::int32_t seed = static_cast<std::int32_t>(fake->seeds.at(0));
    const int recordedFrames = frames;

    startAgain();
    out.lines.clear();
    lineFrames.clear();
    fake->seeds.clear();
    fake->mouseX = 5;  // elsewhere, and never pressed
    fake->mouseY = 5;
    fake->mouseButtons = 0;
    onFrame = watchLines(escapeAt(clickAt + 100));
    ASSERT_EQ(run({"--replay", kReplayDir + "demo.rpy"}), 0);
    EXPECT_EQ(frameOfLine("make cache:album03"), recordedOpen);
    EXPECT_EQ(frames, recordedFrames);
    EXPECT_EQ(fake->seeds, (std::vector<unsigned>{static_cast<unsigned>(seed)}));
    EXPECT_EQ(fake->windowTitle, "score:0 chain:0 level:0");

    std::vector<std::string> expected(recordedLines.begin(), recordedLines.begin() + static_cast<long>(initLines));
    for (const std::string& l : {"seed:" + std::to_string(seed), std::string("level:0"), std::string("chain:0"),
                                 std::string("score:0")})
        expected.push_back(l);
    expected.insert(expected.end(), recordedLines.begin() + static_cast<long>(initLines), recordedLines.end());
    EXPECT_EQ(out.lines, expected);
}

// A game that rolls dice from its first scene's init on, and ends by itself.
class Dice : public tx::Scene {
public:
    explicit Dice(std::vector<std::int32_t>& rolls) : rolls_(rolls) {}
    void init() override { rolls_.push_back(tx::randomInt(1, 6)); }
    std::int32_t update() override {
        rolls_.push_back(tx::randomInt(-1000000, 1000000));
        return rolls_.size() < 40 ? 1 : 0;
    }
    void cleanup() override {}

private:
    std::vector<std::int32_t>& rolls_;
};

TEST_F(ReplaySessionRun, APlaybackRollsTheNumbersOfItsRecordingFromTheFirstSceneOn) {
    std::vector<std::int32_t> rolls;
    tx::GameSetup dice;
    dice.firstScene = [&rolls](const tx::Options&) { return std::make_unique<Dice>(rolls); };

    fake->performanceCounter = 0x1234567890ull;
    ASSERT_EQ(run({"--record", "dice.rpy"}, dice), 0);
    const std::vector<std::int32_t> recorded = rolls;
    ASSERT_EQ(recorded.size(), 40u);
    // The file keeps the seed the numbers came from.
    const std::int32_t seed = headerWord(fake->binaryFiles.at(kReplayDir + "dice.rpy"), 0);
    tx::seedRandomInt(seed);
    EXPECT_EQ(tx::randomInt(1, 6), recorded[0]);

    // Another clock, and a generator left in another state: the file decides.
    startAgain();
    rolls.clear();
    fake->performanceCounter = 0x42ull;
    tx::randomInt(0, 9);
    ASSERT_EQ(run({"--replay", kReplayDir + "dice.rpy"}, dice), 0);
    EXPECT_EQ(rolls, recorded);

    // Without either option the clock seeds it, and the numbers are others.
    startAgain();
    rolls.clear();
    ASSERT_EQ(run({}, dice), 0);
    EXPECT_NE(rolls, recorded);
}

// A keyboard game: the arrows move, Return drops at a place randomInt shifts,
// the typed text is a name; it ends by itself after 60 updates.
class KeyGame : public tx::Scene {
public:
    explicit KeyGame(std::vector<std::string>& log) : log_(log) {}
    void init() override {}
    std::int32_t update() override {
        if (tx::input->key(tx::Key::Left).down) --x_;
        if (tx::input->key(tx::Key::Right).down) ++x_;
        if (tx::input->key(tx::Key::Return).pressed)
            log_.push_back("drop at " + std::to_string(x_ + tx::randomInt(0, 9)));
        name_ += tx::input->typed();
        if (++updates_ < 60) return 1;
        log_.push_back("name " + name_);
        return 0;
    }
    void cleanup() override {}

private:
    std::vector<std::string>& log_;
    int x_ = 0, updates_ = 0;
    std::string name_;
};

TEST_F(ReplaySessionRun, AKeyboardRoundReplaysWithNoKeyPressed) {
    std::vector<std::string> log;
    tx::GameSetup keys;
    keys.firstScene = [&log](const tx::Options&) { return std::make_unique<KeyGame>(log); };
    keys.replayKeys = true;
    const auto round = [this](int n) {
        if (n == 5) fake->keysDown.insert(kRight);
        if (n == 15) fake->keysDown.erase(kRight);
        if (n == 20 || n == 40) fake->keysDown.insert(kReturn);
        if (n == 21 || n == 41) fake->keysDown.erase(kReturn);
        if (n == 25) fake->typing = "Zo\xC3\xAB";
        if (n == 30) fake->keysDown.insert(kLeft);
        if (n == 34) fake->keysDown.erase(kLeft);
    };
    onFrame = round;
    ASSERT_EQ(run({"--record", "keys.rpy"}, keys), 0);
    const std::vector<std::string> recorded = log;
    ASSERT_EQ(recorded.size(), 3u);
    ASSERT_EQ(recorded.back(), "name Zo\xC3\xAB");

    // Played back with nothing pressed or typed: the same round.
    startAgain();
    log.clear();
    onFrame = {};
    ASSERT_EQ(run({"--replay", kReplayDir + "keys.rpy"}, keys), 0);
    EXPECT_EQ(log, recorded);

    // With another key held and other text typed all the while: still the same.
    startAgain();
    log.clear();
    onFrame = [this](int n) {
        fake->keysDown = {kLeft};
        if (n % 7 == 0) fake->typing = "x";
    };
    ASSERT_EQ(run({"--replay", kReplayDir + "keys.rpy"}, keys), 0);
    EXPECT_EQ(log, recorded);

    // A game that keeps only the mouse records today's file, and its keys stay live.
    startAgain();
    log.clear();
    fake->keysDown.clear();
    keys.replayKeys = false;
    onFrame = round;
    ASSERT_EQ(run({"--record", "mouse.rpy"}, keys), 0);
    ASSERT_EQ(log, recorded);
    EXPECT_EQ(fake->binaryFiles.at(kReplayDir + "mouse.rpy").size(), 20u + 4u * 60u);
    startAgain();
    log.clear();
    onFrame = {};
    ASSERT_EQ(run({"--replay", kReplayDir + "mouse.rpy"}, keys), 0);
    EXPECT_EQ(log, std::vector<std::string>{"name "});
}

// An installed copy, whose replay/ beside the program is missing or may not
// be written: the recording goes to the game's folder in the user's data
// folder, standard error says where, and --replay NAME finds it there.
TEST_F(ReplaySessionRun, AnInstalledCopyRecordsInTheUsersFolderAndReplaysByName) {
    struct Case {
        const char* what;
        bool besideReadOnly;
        std::string userFolder, folder;
    };
    const std::vector<Case> cases = {
        {"no replay beside", false, "tx", "/home/player/.local/share/tx/replay/"},
        {"replay beside read-only", true, "stars", "/home/player/.local/share/stars/replay/"},
    };
    std::vector<std::int32_t> rolls;
    tx::GameSetup dice;
    dice.firstScene = [&rolls](const tx::Options&) { return std::make_unique<Dice>(rolls); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain();
        rolls.clear();
        fake->binaryFiles.clear();
        fake->directories.clear();
        if (c.besideReadOnly) fake->directories.insert(kReplayDir);
        fake->readOnlyDirectories = {kReplayDir};
        fake->userDataRoot = "/home/player/.local/share/";
        dice.userFolder = c.userFolder;
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(run({"--record", "dice.rpy"}, dice), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "gallery: replay/ beside the program cannot be written, so the recording goes to " + c.folder + "\n");
        std::vector<std::string> files;
        for (const auto& entry : fake->binaryFiles) files.push_back(entry.first);
        EXPECT_EQ(files, (std::vector<std::string>{c.folder + "dice.rpy", c.folder + "new.rpy"}));
        const std::vector<std::int32_t> recorded = rolls;

        startAgain();
        rolls.clear();
        fake->performanceCounter += 77;
        ASSERT_EQ(run({"--replay", "dice.rpy"}, dice), 0);
        EXPECT_EQ(rolls, recorded);
    }
}

// A build folder, or the Windows zip: replay/ beside the program takes the
// files, whether or not the user has a folder, and nothing else is said.
TEST_F(ReplaySessionRun, WhereReplayBesideTheProgramTakesFilesNothingChanges) {
    fake->userDataRoot = "/home/player/.local/share/";
    onFrame = escapeAt(3);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(run({"--record", "demo.rpy"}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    std::vector<std::string> files;
    for (const auto& entry : fake->binaryFiles) files.push_back(entry.first);
    EXPECT_EQ(files, (std::vector<std::string>{kReplayDir + "demo.rpy", kReplayDir + "new.rpy"}));
    EXPECT_EQ(fake->count("MakeFolder("), 0);
}

// --replay NAME: the working directory's file first, then the user's
// folder's; a path is taken as it is; a name in neither is told as before.
TEST_F(ReplaySessionRun, ABareReplayNameIsLookedForInTheUsersFolderToo) {
    const std::string mine = "/home/player/.local/share/tx/replay/";
    const auto header = [](std::uint32_t seed) {
        std::string bytes(20, '\0');
        for (int b = 0; b < 4; ++b) bytes[static_cast<std::size_t>(b)] = static_cast<char>(seed >> (8 * b));
        return bytes;
    };
    fake->userDataRoot = "/home/player/.local/share/";
    fake->binaryFiles = {{"both.rpy", header(5)}, {mine + "both.rpy", header(9)}, {mine + "mine.rpy", header(11)},
                         {mine + "sub/mine.rpy", header(13)}};
    struct Case {
        std::string given;
        int status;
        std::vector<unsigned> seeds;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"both.rpy", 0, {5}, ""},
        {"mine.rpy", 0, {11}, ""},
        {"sub/mine.rpy", 1, {}, "gallery: cannot open the replay file sub/mine.rpy: unreadable: No such file or directory\n"},
        {"none.rpy", 1, {}, "gallery: cannot open the replay file none.rpy: unreadable: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        startAgain();
        fake->seeds.clear();
        onFrame = escapeAt(3);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run({"--replay", c.given}), c.status);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(fake->seeds, c.seeds);
    }
}

}  // namespace
