/*
 * Checks the lock by which one running copy of a program keeps out another: who gets it, what the
 * lock file says and where the file lies. The fixture points TX_INSTANCE_LOCK at a file in a
 * temporary directory, so acquire() uses that file whatever program path it is given. Several lock
 * objects in one process play the copies, which works because the lock excludes a second object
 * even within the same process. The key and path tests look at how a program path and a user
 * become a file name.
 */
#include "platform/sdl/SdlInstanceLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "tests/platform/SdlTestSupport.h"
#include "tests/support/CaseName.h"

using platform::SdlInstanceLock;
using Result = platform::SdlInstanceLock::Result;

namespace {

const std::string kGallery = "/opt/tx/bin/gallery";

class SdlInstanceLockTest : public ::testing::Test {
protected:
    // Returns an empty string for a missing file as well as for an empty one, so a test that
    // expects "" accepts either.
    std::string lockFileText() const {
        std::ifstream in(dir.file("gallery.lock"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Has to stand before lockPath, whose initializer asks it for a file name. Members go in
    // reverse order, so the variable is dealt with before the directory.
    sdltest::TempDir dir;
    sdltest::ScopedEnv lockPath{"TX_INSTANCE_LOCK", dir.file("gallery.lock").c_str()};
};

TEST_F(SdlInstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    SdlInstanceLock first;
    SdlInstanceLock second;
    ASSERT_EQ(first.acquire(kGallery), Result::Acquired);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(second.acquire(kGallery), Result::Busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(kGallery), Result::Acquired);
}

TEST_F(SdlInstanceLockTest, RefusedCopyLearnsTheHoldersProcessId) {
    SdlInstanceLock first;
    ASSERT_EQ(first.acquire(kGallery), Result::Acquired);
    EXPECT_EQ(lockFileText(), std::to_string(getpid()) + "\n");
    SdlInstanceLock second;
    ASSERT_EQ(second.acquire(kGallery), Result::Busy);
    EXPECT_EQ(second.holder(), static_cast<long>(getpid()));
    // Gone, the holder is named no more.
    first.release();
    EXPECT_EQ(lockFileText(), "");
}

TEST_F(SdlInstanceLockTest, HolderThatWroteNothingIsUnknown) {
    SdlInstanceLock first;
    ASSERT_EQ(first.acquire(kGallery), Result::Acquired);
    {
        // As between a holder's lock and its write.
        std::ofstream emptied(dir.file("gallery.lock"), std::ios::trunc);
    }
    SdlInstanceLock second;
    ASSERT_EQ(second.acquire(kGallery), Result::Busy);
    EXPECT_EQ(second.holder(), 0);
}

TEST_F(SdlInstanceLockTest, EndingTheHolderReleasesTheLock) {
    {
        SdlInstanceLock first;
        ASSERT_EQ(first.acquire(kGallery), Result::Acquired);
    }
    // The first object went out of scope without a call to release(), so its destructor must have
    // let the lock go.
    SdlInstanceLock second;
    EXPECT_EQ(second.acquire(kGallery), Result::Acquired);
}

TEST_F(SdlInstanceLockTest, AcquiringTwiceKeepsTheLock) {
    SdlInstanceLock lock;
    ASSERT_EQ(lock.acquire(kGallery), Result::Acquired);
    // Asking again through the object that holds the lock succeeds instead of meeting its own lock
    // as Busy. The other object then shows that the lock was not lost on the way.
    EXPECT_EQ(lock.acquire(kGallery), Result::Acquired);
    SdlInstanceLock other;
    EXPECT_EQ(other.acquire(kGallery), Result::Busy);
}

TEST_F(SdlInstanceLockTest, UnusableLockFileIsReportedAsUnavailable) {
    // Replaces the fixture's setting for this test. The directory in the path does not exist, so
    // the lock file cannot be created, which is a different answer from Busy.
    sdltest::ScopedEnv broken{"TX_INSTANCE_LOCK", dir.file("missing-dir/x.lock").c_str()};
    SdlInstanceLock lock;
    EXPECT_EQ(lock.acquire(kGallery), Result::Unavailable);
    EXPECT_FALSE(lock.held());
}

TEST_F(SdlInstanceLockTest, LinkInPlaceOfTheLockFileIsNotFollowed) {
    // The link points to a file that does not exist. Following it would create that file, which
    // the last check would notice.
    ASSERT_EQ(symlink(dir.file("elsewhere").c_str(), dir.file("gallery.lock").c_str()), 0);
    SdlInstanceLock lock;
    EXPECT_EQ(lock.acquire(kGallery), Result::Unavailable);
    EXPECT_FALSE(std::ifstream(dir.file("elsewhere")).good());
}

// --- Which programs share a lock -------------------------------------------------

TEST(SdlInstanceLockKey, OneInstalledProgramOfOneUserHasOneKey) {
    const std::string key = SdlInstanceLock::lockKey(kGallery, "1000");
    EXPECT_EQ(SdlInstanceLock::lockKey(kGallery, "1000"), key);
    EXPECT_EQ(key.rfind("tx-gallery-", 0), 0u) << key;
    // The prefix has 11 characters and 16 more follow it, so the key is 27 long.
    EXPECT_EQ(key.size(), std::string("tx-gallery-").size() + 16) << key;
}

struct KeyCase {
    const char* name;
    const char* path;
    const char* user;
};
// GoogleTest finds this by the argument's type and prints the case name instead of the struct's
// raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class SdlInstanceLockKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlInstanceLockKeys, DifferFromTheGallerysKey) {
    const std::string key = SdlInstanceLock::lockKey(GetParam().path, GetParam().user);
    EXPECT_NE(key, SdlInstanceLock::lockKey(kGallery, "1000"));
    for (const char c : key)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') << key;
}

// Cases differ from the gallery's key in path, user or both. In UserAndPathShifted, user and path
// joined directly would give "1000/opt/tx/bin/gallery" both times, so equal keys there would mean
// that nothing divides them.
INSTANTIATE_TEST_SUITE_P(Others, SdlInstanceLockKeys,
                         ::testing::Values(KeyCase{"AnotherFolder", "/home/me/tx/build/bin/gallery", "1000"},
                                           KeyCase{"OneLetterApart", "/opt/tx/bin/gallerz", "1000"},
                                           KeyCase{"AnotherUser", "/opt/tx/bin/gallery", "1001"},
                                           // The separator keeps user and path apart.
                                           KeyCase{"UserAndPathShifted", "0/opt/tx/bin/gallery", "100"},
                                           KeyCase{"OddCharacters", "/opt/tx/bin/gal lery \xe6\x97\xa5", "1000"},
                                           KeyCase{"WindowsPath", "C:\\Games\\tx\\gallery.exe", "1000"}),
                         casename::byName);

TEST(SdlInstanceLockKey, LongOrEmptyNamesStillMakeAKey) {
    const std::string key = SdlInstanceLock::lockKey("/opt/" + std::string(300, 'x'), "0");
    // The parts are "tx-", at most 32 characters of the program's name, a dash and 16 more: 52 in
    // all. The 300-letter name therefore has to be cut.
    EXPECT_LE(key.size(), 3u + 32u + 1u + 16u);
    // A path ending in a slash has no file name, so "program" takes its place.
    EXPECT_EQ(SdlInstanceLock::lockKey("/opt/tx/", "0").rfind("tx-program-", 0), 0u);
}

TEST(SdlInstanceLockPath, DefaultIsTheKeyInTheRuntimeDirectory) {
    sdltest::ScopedEnv noOverride{"TX_INSTANCE_LOCK", nullptr};
    // lockPath() takes no user, so the expected key is built from the id of the user running the
    // test.
    const std::string key = SdlInstanceLock::lockKey(kGallery, std::to_string(getuid()));
    {
        sdltest::ScopedEnv runtime{"XDG_RUNTIME_DIR", "/run/user/4242"};
        EXPECT_EQ(SdlInstanceLock::lockPath(kGallery), "/run/user/4242/" + key + ".lock");
    }
    sdltest::ScopedEnv noRuntime{"XDG_RUNTIME_DIR", nullptr};
    EXPECT_EQ(SdlInstanceLock::lockPath(kGallery), "/tmp/" + key + ".lock");
}

TEST(SdlInstanceLockPath, OverrideWins) {
    sdltest::ScopedEnv path{"TX_INSTANCE_LOCK", "/tmp/elsewhere.lock"};
    EXPECT_EQ(SdlInstanceLock::lockPath(kGallery), "/tmp/elsewhere.lock");
}

TEST(SdlInstanceLockPath, BuildsInTwoFoldersDoNotBlockEachOther) {
    // Without the override the lock files go to the runtime directory, so a temporary one keeps
    // this test away from locks of real programs.
    sdltest::TempDir runtime;
    sdltest::ScopedEnv noOverride{"TX_INSTANCE_LOCK", nullptr};
    sdltest::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    SdlInstanceLock one, other, again;
    ASSERT_EQ(one.acquire("/home/me/a/build/bin/gallery"), Result::Acquired);
    EXPECT_EQ(other.acquire("/home/me/b/build/bin/gallery"), Result::Acquired);
    EXPECT_EQ(again.acquire("/home/me/a/build/bin/gallery"), Result::Busy);
}

}  // namespace
