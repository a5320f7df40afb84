/*
 * Drives tx::Cache against a fake platform that records calls as text, and checks what is loaded,
 * released and printed. Images, sound effects and music follow different rules. A failed image
 * load is cached as -1, a failed sound load is retried and then throws, and music is loaded anew
 * each time it is played. Many tests clear the records halfway, so that the later checks cover
 * just the step under test.
 */
#include "tx/Cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/CaseName.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Utils.h"

namespace {

const std::string base = "C:\\games\\tx\\";
const std::string imgDir = base + "data\\img\\";
const std::string sndDir = base + "data\\snd\\";
const std::string bgmDir = base + "data\\bgm\\";

class CacheTest : public ::testing::Test {
protected:
    // Members are constructed before SetUp runs, so the base directory is set after the cache
    // exists but before its first load.
    void SetUp() override { tx::baseDir = base; }

    // Members are destroyed in reverse order, so the fake platform and the console capture must
    // stay declared before the cache to outlive it.
    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
    tx::Cache cache;

private:
};

// ---- Images ----

using CacheImages = CacheTest;

TEST_F(CacheImages, LoadsEachNameOnceAndHandsOutTheSameHandle) {
    fake->addImage(imgDir + "logo.png", 64, 32);
    const int first = cache.getImage("logo");
    EXPECT_NE(first, -1);
    EXPECT_EQ(cache.getImage("logo"), first);
    // Comparing the whole call list, not just the handles, shows that the second get reached the
    // platform with nothing at all.
    EXPECT_EQ(fake->calls, std::vector<std::string>{"LoadGraph(" + imgDir + "logo.png,0)"});
    EXPECT_EQ(out.lines, std::vector<std::string>{"make cache:logo"});
    EXPECT_EQ(tx::graphLoadCount(), 1);
}

TEST_F(CacheImages, NamesAreCaseSensitiveKeys) {
    fake->addImage(imgDir + "logo.png", 1, 1);
    fake->addImage(imgDir + "Logo.png", 1, 1);
    const int lower = cache.getImage("logo");
    const int upper = cache.getImage("Logo");
    EXPECT_NE(lower, upper);
    EXPECT_EQ(out.lines, (std::vector<std::string>{"make cache:logo", "make cache:Logo"}));
}

TEST_F(CacheImages, AFailedLoadIsRememberedAndNotTriedAgain) {
    EXPECT_EQ(cache.getImage("none"), -1);
    // The file turning up later changes nothing: the failure is what is cached.
    fake->addImage(imgDir + "none.png", 1, 1);
    EXPECT_EQ(cache.getImage("none"), -1);
    EXPECT_EQ(fake->count("LoadGraph"), 1);
    EXPECT_EQ(out.lines, std::vector<std::string>{"make cache:none"});
    // The counter counts attempts, not successes: the one failed load makes it 1, and the second
    // get adds nothing.
    EXPECT_EQ(tx::graphLoadCount(), 1);
}

TEST_F(CacheImages, DeleteReleasesAndForgetsSoTheNextGetLoadsAgain) {
    fake->addImage(imgDir + "bg.png", 8, 8);
    const int first = cache.getImage("bg");
    cache.deleteImage("bg");
    EXPECT_FALSE(fake->graphAlive(first));
    EXPECT_EQ(fake->deletedGraphs, std::vector<int>{first});
    const int second = cache.getImage("bg");
    EXPECT_NE(second, -1);
    EXPECT_TRUE(fake->graphAlive(second));
    EXPECT_EQ(out.lines, (std::vector<std::string>{"make cache:bg", "delete cache:bg", "make cache:bg"}));
    // Both counters add up over the test: the load before the delete and the one after it make 2,
    // and the release does not lower that number.
    EXPECT_EQ(tx::graphLoadCount(), 2);
    EXPECT_EQ(tx::graphDeleteCount(), 1);
}

TEST_F(CacheImages, DeleteOfAFailedLoadPassesMinusOneOn) {
    cache.getImage("none");
    cache.deleteImage("none");
    // A failed load leaves an entry holding -1, so the delete finds it, passes -1 to the platform
    // and prints its line as for a real image.
    EXPECT_EQ(fake->deletedGraphs, std::vector<int>{-1});
    EXPECT_EQ(out.lines, (std::vector<std::string>{"make cache:none", "delete cache:none"}));
}

TEST_F(CacheImages, DeleteOfAnUnknownNameDoesNothing) {
    cache.deleteImage("never");
    // A name that was never asked for has no entry, unlike one whose load failed, so there is
    // neither a call nor a printed line.
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(out.lines.empty());
    EXPECT_EQ(tx::graphDeleteCount(), 0);
}

// ---- clear ----

using CacheClear = CacheTest;

TEST_F(CacheClear, ReleasesEveryImageFailuresIncludedAndLeavesSoundsAndMusic) {
    fake->addImage(imgDir + "a.png", 1, 1);
    fake->addImage(imgDir + "b.png", 1, 1);
    fake->soundFiles.insert(sndDir + "s.wav");
    fake->soundFiles.insert(bgmDir + "m.mp3");
    const int a = cache.getImage("a");
    const int b = cache.getImage("b");
    cache.getImage("missing");
    cache.getSound("s.wav");
    cache.playMusic("m", -1);
    const int music = cache.musicHandle();
    fake->clearRecords();
    out.lines.clear();

    cache.clear();
    // The two real handles and the -1 kept for the missing image make three releases.
    EXPECT_EQ(tx::graphDeleteCount(), 3);
    EXPECT_FALSE(fake->graphAlive(a));
    EXPECT_FALSE(fake->graphAlive(b));
    EXPECT_EQ(fake->count("DeleteGraph(-1,0)"), 1);
    EXPECT_EQ(fake->count("DeleteSoundMem"), 0);
    EXPECT_EQ(cache.musicHandle(), music);
    // clear is silent, where deleteImage prints a line for the image it drops.
    EXPECT_TRUE(out.lines.empty());
}

TEST_F(CacheClear, ReleasedHandlesAreNeverReleasedOrHandedOutAgain) {
    fake->addImage(imgDir + "a.png", 1, 1);
    const int a = cache.getImage("a");
    cache.clear();
    // The first clear must empty the cache as well as release the handles; if entries stayed
    // behind, this call and the deleteImage after it would release the same handle again.
    cache.clear();
    cache.deleteImage("a");
    EXPECT_EQ(tx::graphDeleteCount(), 1);
    const int again = cache.getImage("a");
    EXPECT_NE(again, a);
    EXPECT_TRUE(fake->graphAlive(again));
}

// ---- Sound effects ----

using CacheSounds = CacheTest;

TEST_F(CacheSounds, ClearingGivesEachBackAndTheNextGetLoadsAfresh) {
    fake->soundFiles.insert(sndDir + "a.wav");
    fake->soundFiles.insert(sndDir + "b.wav");
    fake->soundFiles.insert(bgmDir + "m.mp3");
    const int a = cache.getSound("a.wav");
    const int b = cache.getSound("b.wav");
    cache.playMusic("m", -1);
    fake->clearRecords();

    cache.clearSounds();
    // The order in which clearSounds releases the handles is not part of the contract, so both
    // lists are sorted before they are compared.
    std::vector<std::string> deleted = fake->callsStartingWith("DeleteSoundMem(");
    std::sort(deleted.begin(), deleted.end());
    std::vector<std::string> expected = {"DeleteSoundMem(" + std::to_string(a) + ",0)",
                                         "DeleteSoundMem(" + std::to_string(b) + ",0)"};
    // The sort is by text, where handle 10 comes before handle 9, so load order alone would not
    // give a matching list.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(deleted, expected);
    EXPECT_NE(cache.musicHandle(), -1);  // the music has its own stop
    const int again = cache.getSound("a.wav");
    EXPECT_NE(again, a);
    // The first load of a.wav was dropped with the records, so the one counted here is the reload.
    EXPECT_EQ(fake->count("LoadSoundMem(" + sndDir + "a.wav,3,-1)"), 1);
}

TEST_F(CacheSounds, LoadsTheNameAsGivenOnceAndQuietly) {
    fake->soundFiles.insert(sndDir + "doorlock2.wav");
    const int handle = cache.getSound("doorlock2.wav");
    EXPECT_NE(handle, -1);
    EXPECT_EQ(cache.getSound("doorlock2.wav"), handle);
    // The file name must carry its own extension, as none is added here, and loading a sound
    // prints nothing, unlike loading an image.
    EXPECT_EQ(fake->calls, std::vector<std::string>{"LoadSoundMem(" + sndDir + "doorlock2.wav,3,-1)"});
    EXPECT_TRUE(out.lines.empty());
}

TEST_F(CacheSounds, TheKeyIsTheNameAloneNotTheDirectory) {
    fake->soundFiles.insert(base + "data\\se\\hit.wav");
    const int handle = cache.loadSound("hit.wav", "data\\se\\");
    // The file exists only under data\se\, so getSound would fail if it looked in its own folder;
    // it succeeds because loadSound stored the handle under the bare name.
    EXPECT_EQ(cache.getSound("hit.wav"), handle);
    EXPECT_EQ(fake->count("LoadSoundMem"), 1);
}

TEST_F(CacheSounds, MissingFileIsRetriedFourTimesASecondApartThenFatal) {
    const std::string path = sndDir + "gone.wav";
    const std::uint32_t start = fake->now;
    try {
        cache.getSound("gone.wav");
        // FAIL returns from the test without throwing, so the handler below sees just what
        // getSound throws.
        FAIL() << "no error";
    } catch (const tx::Error& e) {
        EXPECT_EQ(std::string(e.what()), "file not found:" + path);
    }
    const std::string load = "LoadSoundMem(" + path + ",3,-1)";
    // The first attempt and four retries make five loads with a wait between each pair. The fifth
    // failure throws at once, without another wait.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{load, "WaitTimer(1000)", load, "WaitTimer(1000)", load,
                                                     "WaitTimer(1000)", load, "WaitTimer(1000)", load}));
    // A line is printed for each failure that is followed by a wait, so five failed loads give
    // four lines; the last one is reported by the exception instead.
    EXPECT_EQ(out.lines, std::vector<std::string>(4, "loding sound file error!:" + path));
    EXPECT_EQ(fake->now - start, 4000u);
}

// A name without its extension, beside a file that has one: standard error
// says which, once, before the retries; what standard output says stays.
struct HintCase {
    const char* name;
    std::string asked;
    std::vector<std::string> files;  // in the sound folder
    std::string hint;                // empty: none
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HintCase; failing cases are then shown by name.
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

class CacheSoundHint : public CacheTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(CacheSoundHint, NamesTheFileWithAnExtension) {
    fake::ErrorCapture errors;
    for (const std::string& file : GetParam().files) fake->soundFiles.insert(sndDir + file);
    EXPECT_THROW(cache.getSound(GetParam().asked), tx::Error);
    EXPECT_EQ(errors.lines, GetParam().hint.empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{GetParam().hint});
    EXPECT_EQ(out.lines, std::vector<std::string>(4, "loding sound file error!:" + sndDir + GetParam().asked));
    EXPECT_EQ(fake->count("LoadSoundMem("), 5);
}

// FirstOfTwo expects start.ogg although start.wav is listed first, as the alphabetically earlier
// match wins. InAFolder must stay in the ui folder and pass over start.ogg above it. LongerName
// shows that a shared beginning is not enough: the asked name must be followed by a dot. In
// WithAnExtension the asked name already has an extension, so start.wav.bak is not offered.
INSTANTIATE_TEST_SUITE_P(
    Names, CacheSoundHint,
    ::testing::Values(HintCase{"Bare", "start", {"start.wav"}, "no sound file start: did you mean start.wav?"},
                      HintCase{"InAFolder", "ui\\start", {"ui\\start.wav", "start.ogg"},
                               "no sound file ui\\start: did you mean ui\\start.wav?"},
                      HintCase{"FirstOfTwo", "start", {"start.wav", "start.ogg"},
                               "no sound file start: did you mean start.ogg?"},
                      HintCase{"LongerName", "start", {"starting.wav", "start_on.wav"}, ""},
                      HintCase{"WithAnExtension", "start.wav", {"start.wav.bak"}, ""},
                      HintCase{"NoFile", "start", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CacheSounds, AFailureIsNotCached) {
    EXPECT_THROW(cache.getSound("late.wav"), tx::Error);
    // The exception must leave no entry behind, or the file added here would never be found; a
    // failed image load behaves the other way round.
    fake->soundFiles.insert(sndDir + "late.wav");
    fake->clearRecords();
    out.lines.clear();
    EXPECT_NE(cache.getSound("late.wav"), -1);
    EXPECT_EQ(fake->count("LoadSoundMem"), 1);
    EXPECT_TRUE(out.lines.empty());
}

TEST_F(CacheSounds, AFileThatAppearsDuringTheWaitsIsLoadedAtTheNextAttempt) {
    const std::string path = sndDir + "page.wav";
    for (int waitsBefore = 1; waitsBefore <= 4; ++waitsBefore) {
        // Each turn needs its own cache, since one from an earlier turn would already hold
        // page.wav and load nothing.
        tx::Cache fresh;
        fake->soundFiles.clear();
        fake->clearRecords();
        out.lines.clear();
        int waits = 0;
        // The file appears during the chosen wait, after one attempt has failed and before the
        // next one starts.
        fake->onWait = [&](int) {
            if (++waits == waitsBefore) fake->soundFiles.insert(path);
        };
        int handle = -1;
        EXPECT_NO_THROW(handle = fresh.getSound("page.wav")) << waitsBefore;
        EXPECT_NE(handle, -1);
        // With waitsBefore at 2, attempts one and two fail and the third succeeds: three loads and
        // two error lines. At 4 the file is found by the fifth and last attempt.
        EXPECT_EQ(fake->count("LoadSoundMem"), waitsBefore + 1);
        EXPECT_EQ(out.lines.size(), static_cast<std::size_t>(waitsBefore));
        // And it is cached from then on.
        EXPECT_EQ(fresh.getSound("page.wav"), handle);
        EXPECT_EQ(fake->count("LoadSoundMem"), waitsBefore + 1);
    }
    // The callback refers to a counter that ended with the last turn of the loop, so it must not
    // stay installed.
    fake->onWait = nullptr;
}

// ---- Hits ----

using CacheHits = CacheTest;

TEST_F(CacheHits, AllocateNothingAndTouchNoFile) {
    fake->addImage(imgDir + "a name long enough to be kept on the heap by any string.png", 1, 1);
    fake->soundFiles.insert(sndDir + "another name long enough to be kept on the heap.wav");
    // The keys are built before counting starts, so the count covers the lookups alone. At this
    // length a temporary copy of a key inside the cache would need the heap and show up.
    const std::string image = "a name long enough to be kept on the heap by any string";
    const std::string sound = "another name long enough to be kept on the heap.wav";
    const int i = cache.getImage(image);
    const int s = cache.getSound(sound);
    cache.getImage("missing");
    fake->recordCalls = false;
    int hitI = 0, hitS = 0, hitMissing = 0;
    std::size_t allocations = 0;
    {
        fake::AllocationScope scope;
        hitI = cache.getImage(image);
        hitS = cache.getSound(sound);
        hitMissing = cache.getImage("missing");
        // The count is read before any EXPECT runs, because the test macros may allocate memory
        // themselves.
        allocations = scope.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(hitI, i);
    EXPECT_EQ(hitS, s);
    EXPECT_EQ(hitMissing, -1);
    // Both lines come from the two image loads made before the scope; hits print nothing, and
    // neither do sound loads.
    EXPECT_EQ(out.lines.size(), 2u);
}

// ---- Music ----

using CacheMusic = CacheTest;

// playMusic plays once, whatever loop position it hands on; loopMusic loops
// from its start position, from the top when it is below 0.
struct LoopCase {
    bool looped;
    int given;
    int loopPosition;  // what reaches the platform, -1 for no call
};

class CacheMusicLoop : public CacheTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(CacheMusicLoop, StreamsPlaysInBackgroundThenBackToMemory) {
    fake->soundFiles.insert(bgmDir + "title.mp3");
    if (GetParam().looped)
        cache.loopMusic("title", GetParam().given);
    else
        cache.playMusic("title", GetParam().given);
    const int h = cache.musicHandle();
    ASSERT_NE(h, -1);
    const std::string hs = std::to_string(h);
    // The data type is a platform-wide setting that affects later loads, so it has to be switched
    // before this load and put back to 0 before a sound effect is loaded.
    std::vector<std::string> expected = {"SetCreateSoundDataType(3)", "LoadSoundMem(" + bgmDir + "title.mp3,3,-1)"};
    if (GetParam().loopPosition != -1)
        expected.push_back("SetLoopPosSoundMem(" + std::to_string(GetParam().loopPosition) + "," + hs + ")");
    // Play type 3 loops in the background and 1 plays once in the background, so a loop position
    // set through playMusic does not make the track repeat.
    expected.push_back("PlaySoundMem(" + hs + (GetParam().looped ? ",3,1)" : ",1,1)"));
    expected.push_back("SetCreateSoundDataType(0)");
    EXPECT_EQ(fake->calls, expected);
    EXPECT_EQ(fake->soundDataType, 0);
    EXPECT_TRUE(out.lines.empty());
}

std::string loopCaseName(const ::testing::TestParamInfo<LoopCase>& info) {
    // The name uses the given position, not the resulting one: looped cases 0 and -1 both reach
    // the platform as 0 and would otherwise share a name. GoogleTest allows no minus sign in
    // names, hence the helper.
    return info.param.loopPosition == -1 ? std::string("NoLoop") : "At" + casename::number(info.param.given);
}

// For playMusic only -1 means no loop position; -2 is handed on unchanged.
INSTANTIATE_TEST_SUITE_P(Positions, CacheMusicLoop,
                         ::testing::Values(LoopCase{false, -1, -1}, LoopCase{false, 0, 0},
                                           LoopCase{false, 1500, 1500}, LoopCase{false, -2, -2}),
                         loopCaseName);
// Here -1 is a start position below 0 and becomes 0, so the loop call is still made. The separate
// suite prefix is needed because both suites have a case for position 0.
INSTANTIATE_TEST_SUITE_P(Looped, CacheMusicLoop,
                         ::testing::Values(LoopCase{true, 0, 0}, LoopCase{true, 2500, 2500}, LoopCase{true, -1, 0}),
                         loopCaseName);

TEST_F(CacheMusic, PlaysUntilTheTrackEndsOrStopsAPausedOneStillCounts) {
    fake->soundFiles.insert(bgmDir + "one.mp3");
    EXPECT_FALSE(cache.isMusicPlaying());
    cache.loopMusic("one", 0);
    EXPECT_TRUE(cache.isMusicPlaying());
    cache.pauseMusic();
    EXPECT_TRUE(cache.isMusicPlaying());
    // The handle is still held after the track ends, so isMusicPlaying has to ask the platform and
    // cannot go by the handle alone.
    fake->ended.insert(cache.musicHandle());
    EXPECT_FALSE(cache.isMusicPlaying());
    cache.playMusic("one", -1);
    EXPECT_TRUE(cache.isMusicPlaying());
    cache.stopMusic();
    EXPECT_FALSE(cache.isMusicPlaying());
    // The failed load leaves the handle at -1, which counts as not playing even though a play call
    // was made.
    cache.loopMusic("missing", 0);
    EXPECT_FALSE(cache.isMusicPlaying());
}

TEST_F(CacheMusic, ANewTrackReplacesTheOldOneWhichIsReleasedFirst) {
    fake->soundFiles.insert(bgmDir + "one.mp3");
    fake->soundFiles.insert(bgmDir + "two.mp3");
    cache.playMusic("one", -1);
    const int one = cache.musicHandle();
    fake->clearRecords();
    cache.playMusic("two", -1);
    const int two = cache.musicHandle();
    EXPECT_NE(two, one);
    EXPECT_EQ(fake->deletedSounds, std::vector<int>{one});
    // A smaller index means an earlier call: the old track is released before the new one is
    // loaded, so the two are not held together.
    EXPECT_LT(fake->indexOf("DeleteSoundMem(" + std::to_string(one) + ",0)"), fake->indexOf("LoadSoundMem"));
    EXPECT_EQ(fake->played, std::vector<int>{two});
}

TEST_F(CacheMusic, MusicIsNeverCached) {
    fake->soundFiles.insert(bgmDir + "one.mp3");
    cache.playMusic("one", -1);
    const int first = cache.musicHandle();
    cache.playMusic("one", -1);
    // Playing the same name again releases the old handle and loads the file once more, instead of
    // going on with the track it had.
    EXPECT_NE(cache.musicHandle(), first);
    EXPECT_EQ(fake->count("LoadSoundMem"), 2);
    EXPECT_EQ(fake->deletedSounds, std::vector<int>{first});
}

TEST_F(CacheMusic, AMissingTrackFailsQuietlyAndStillSwitchesBackToMemory) {
    cache.playMusic("nothing", 0);
    EXPECT_EQ(cache.musicHandle(), -1);
    EXPECT_EQ(fake->soundDataType, 0);
    // Nothing stops between load and play, so the loop position and the play call go out with
    // handle -1. There is no retry and no exception, and the data type must be put back on this
    // path too.
    EXPECT_EQ(fake->callsStartingWith("SetLoopPosSoundMem"), std::vector<std::string>{"SetLoopPosSoundMem(0,-1)"});
    EXPECT_EQ(fake->callsStartingWith("PlaySoundMem"), std::vector<std::string>{"PlaySoundMem(-1,1,1)"});
    EXPECT_TRUE(out.lines.empty());
    // Nothing to release afterwards.
    fake->clearRecords();
    cache.stopMusic();
    // stopMusic skips the platform when the handle is -1, whereas deleteImage passes a -1 on.
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(CacheMusic, AnEmptyNameOnlyStopsTheMusic) {
    fake->soundFiles.insert(bgmDir + "one.mp3");
    cache.playMusic("one", -1);
    const int one = cache.musicHandle();
    fake->clearRecords();
    cache.playMusic("", 0);
    // The full list holds one release and no change of data type, so the empty name returns before
    // any loading starts, and the loop position 0 is ignored.
    EXPECT_EQ(fake->calls, std::vector<std::string>{"DeleteSoundMem(" + std::to_string(one) + ",0)"});
    EXPECT_EQ(cache.musicHandle(), -1);
}

TEST_F(CacheMusic, StopReleasesOnceAndLeavesSoundEffectsAlone) {
    fake->soundFiles.insert(bgmDir + "one.mp3");
    fake->soundFiles.insert(sndDir + "s.wav");
    const int s = cache.getSound("s.wav");
    cache.playMusic("one", -1);
    const int one = cache.musicHandle();
    cache.stopMusic();
    // The first stop sets the handle to -1, so this one finds nothing to release.
    cache.stopMusic();
    EXPECT_EQ(fake->deletedSounds, std::vector<int>{one});
    EXPECT_EQ(cache.musicHandle(), -1);
    // Getting the same handle back shows that the effect is still cached and was not dropped along
    // with the music.
    EXPECT_EQ(cache.getSound("s.wav"), s);
}

struct MusicNameCase {
    const char* name;
    const char* given;
    const char* file;
};

class CacheMusicNames : public CacheTest, public ::testing::WithParamInterface<MusicNameCase> {};

TEST_P(CacheMusicNames, KeepAnExtensionOfTheirOwnElseGetMp3) {
    // No files are added, so these loads fail; the test needs just the path that was asked for.
    cache.playMusic(GetParam().given, -1);
    EXPECT_EQ(fake->callsStartingWith("LoadSoundMem("),
              std::vector<std::string>{"LoadSoundMem(" + bgmDir + GetParam().file + ",3,-1)"});
}

// The endings ogg, wav and mp3 are kept, in capitals as well. Another ending counts as part of the
// name and gets .mp3 added, not swapped: v1.2 becomes v1.2.mp3 and theme.flac becomes
// theme.flac.mp3.
INSTANTIATE_TEST_SUITE_P(Names, CacheMusicNames,
                         ::testing::Values(MusicNameCase{"Bare", "theme", "theme.mp3"},
                                           MusicNameCase{"Ogg", "theme.ogg", "theme.ogg"},
                                           MusicNameCase{"Wav", "theme.wav", "theme.wav"},
                                           MusicNameCase{"Mp3", "theme.mp3", "theme.mp3"},
                                           MusicNameCase{"Capitals", "THEME.OGG", "THEME.OGG"},
                                           MusicNameCase{"OtherExtension", "theme.flac", "theme.flac.mp3"},
                                           MusicNameCase{"DotInTheName", "v1.2", "v1.2.mp3"},
                                           MusicNameCase{"ExtensionAlone", ".ogg", ".ogg"}),
                         casename::byName);

using CacheVolume = CacheTest;

TEST_F(CacheVolume, MusicVolumeHoldsForThisTrackAndTheNextOnes) {
    fake->soundFiles.insert(bgmDir + "one.mp3");
    fake->soundFiles.insert(bgmDir + "two.mp3");
    cache.playMusic("one", -1);
    EXPECT_EQ(fake->count("ChangeVolumeSoundMem("), 0);  // as the file is, by default
    cache.setMusicVolume(300);
    // Volumes are limited to 0 to 255 before they reach the platform, so 300 arrives as 255.
    EXPECT_EQ(fake->volumes.at(cache.musicHandle()), 255);
    cache.setMusicVolume(100);
    EXPECT_EQ(fake->volumes.at(cache.musicHandle()), 100);
    fake->clearRecords();
    // The volume belongs to the cache and not to the handle, so the new track must be given the
    // 100 that was set for the one before.
    cache.playMusic("two", -1);
    // Set before the track starts, not after its first moments.
    EXPECT_LT(fake->indexOf("ChangeVolumeSoundMem(100," + std::to_string(cache.musicHandle()) + ")"),
              fake->indexOf("PlaySoundMem("));
    cache.stopMusic();
    fake->clearRecords();
    cache.setMusicVolume(0);  // no music: nothing to change now
    EXPECT_TRUE(fake->calls.empty());
}

TEST_F(CacheVolume, SoundVolumeReachesTheLoadedEffectsAndTheOnesStillToLoad) {
    fake->soundFiles.insert(sndDir + "a.wav");
    fake->soundFiles.insert(sndDir + "b.wav");
    fake->soundFiles.insert(bgmDir + "one.mp3");
    const int a = cache.getSound("a.wav");
    cache.playMusic("one", -1);
    cache.setSoundVolume(-4);
    // -4 is raised to 0 and applied at once to the loaded effect. Comparing the whole map also
    // proves that no volume was set for the music handle.
    EXPECT_EQ(fake->volumes, (std::map<int, int>{{a, 0}}));  // the music is not an effect
    cache.setSoundVolume(64);
    // b is loaded after the volume was set, so it must receive 64 as part of its load, while a got
    // it from the call above.
    const int b = cache.getSound("b.wav");
    EXPECT_EQ(fake->volumes, (std::map<int, int>{{a, 64}, {b, 64}}));
}

TEST_F(CacheMusic, PauseAndResumeHoldTheTrackThatPlays) {
    cache.pauseMusic();
    cache.resumeMusic();
    EXPECT_TRUE(fake->calls.empty());  // no music, nothing asked
    fake->soundFiles.insert(bgmDir + "one.mp3");
    cache.playMusic("one", -1);
    const int one = cache.musicHandle();
    cache.pauseMusic();
    EXPECT_EQ(fake->paused, std::set<int>{one});
    cache.resumeMusic();
    EXPECT_TRUE(fake->paused.empty());
}

}  // namespace
