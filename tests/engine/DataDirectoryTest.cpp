// A program's own data directory name takes the place of "data" in every
// path the engine builds below baseDir.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/CaseName.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Scripter.h"
#include "tx/Utils.h"

namespace {

// Ends in its separator because paths are appended to it directly; the mixed slashes show that it
// is used as given.
const std::string kBase = "/games/hello\\";

// One kind of file under one directory name: `provide` puts the file into the fake at the full
// path, then `load` asks the engine for it.
struct Load {
    const char* name;
    const char* directory;  // tx::dataDirectory during the case
    const char* path;       // below kBase, the file that must be asked for
    std::function<void(fake::FakePlatform&, const std::string&)> provide;
    std::function<void()> load;
};

class DataDirectory : public ::testing::TestWithParam<Load> {
protected:
    // The globals are created before the test body sets tx::dataDirectory, so the name has to be
    // read when a path is built, not when the cache is made.
    void SetUp() override {
        tx::baseDir = kBase;
        tx::createGlobals();
    }

    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
};

TEST_P(DataDirectory, EveryKindOfFileIsLookedForBelowIt) {
    const Load& c = GetParam();
    tx::dataDirectory = c.directory;
    const std::string path = kBase + c.path;
    c.provide(*fake, path);
    ASSERT_NO_THROW(c.load());
    // The texts stop after the path, so they match whatever arguments follow. The sum over the
    // three ways of opening a file must be 1: the right path was asked for, and only once.
    EXPECT_EQ(fake->count("LoadGraph(" + path) + fake->count("LoadSoundMem(" + path) +
                  fake->count("FileRead_open(" + path),
              1)
        << ::testing::PrintToString(fake->calls);
}

void image(fake::FakePlatform& f, const std::string& path) { f.addImage(path, 4, 4); }
void sound(fake::FakePlatform& f, const std::string& path) { f.soundFiles.insert(path); }
void script(fake::FakePlatform& f, const std::string& path) { f.textFiles[path] = "sleep,1\n"; }

// Most loaders add the extension themselves ("ball" becomes ball.png, "tune" tune.mp3, "intro"
// intro.txt), while getSound() takes the full file name. The nested name goes in unchanged,
// forward slash included.
INSTANTIATE_TEST_SUITE_P(
    Table, DataDirectory,
    ::testing::Values(
        Load{"ImageDefault", "data", "data\\img\\ball.png", image, [] { tx::cache->getImage("ball"); }},
        Load{"Image", "hello_data", "hello_data\\img\\ball.png", image, [] { tx::cache->getImage("ball"); }},
        Load{"Sound", "hello_data", "hello_data\\snd\\click.wav", sound, [] { tx::cache->getSound("click.wav"); }},
        Load{"Music", "hello_data", "hello_data\\bgm\\tune.mp3", sound, [] { tx::cache->playMusic("tune", -1); }},
        Load{"Script", "hello_data", "hello_data\\dat\\intro.txt", script,
             [] {
                 tx::Scripter s;
                 s.load("intro");
             }},
        Load{"NestedFolder", "res/data", "res/data\\img\\ball.png", image, [] { tx::cache->getImage("ball"); }}),
    casename::byName);

TEST(DataDirectoryErrors, AMissingSoundNamesTheWholePathWithTheProgramsFolder) {
    fake::FakePlatformScope fake;
    fake::ConsoleCapture out;
    fake->onWait = [](int) {};
    tx::baseDir = kBase;
    tx::dataDirectory = "hello_data";
    // A local cache, because this test does not create the globals.
    tx::Cache cache;
    try {
        cache.getSound("none.wav");
        // Reached only if getSound() returns; without it a missing error would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const tx::Error& e) {
        EXPECT_STREQ(e.what(), "file not found:/games/hello\\hello_data\\snd\\none.wav");
    }
}

}  // namespace
