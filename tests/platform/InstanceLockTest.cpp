/*
 * Tests the lock that lets one copy of an installed program run per user. acquire locks a file and
 * answers Acquired, Busy or Unavailable; a refused copy can then ask for the holder's process id,
 * or for the problem. The file is the one TX_INSTANCE_LOCK names or, without it, one named by
 * lockKey from program path and user, in a runtime or temporary folder. The fixture points that
 * variable into a scratch directory, so its tests stay clear of real locks; the tests of the
 * default path unset it and steer the folder variables instead.
 */
#include "platform/host/InstanceLock.h"

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <unistd.h>
#endif

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/platform/SdlTestSupport.h"
#include "tests/support/CaseName.h"
#include "tests/support/Process.h"

using platform::InstanceLock;
using Result = platform::InstanceLock::Result;

namespace {

const std::string kGallery = "/opt/tx/bin/gallery";

class InstanceLockTest : public ::testing::Test {
protected:
    // A missing file reads as "" too, so an empty result says that no id is there, not that the
    // file still is.
    std::string lockFileText() const {
        std::ifstream in(dir.file("gallery.lock"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    sdltest::TempDir dir;
    // Uses dir while it is being initialised, so it has to stay declared after it.
    sdltest::ScopedEnv lockPath{"TX_INSTANCE_LOCK", dir.file("gallery.lock").c_str()};
};

TEST_F(InstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    InstanceLock first;
    InstanceLock second;
    ASSERT_EQ(first.acquire(kGallery), Result::Acquired);
    EXPECT_TRUE(first.held());
    // Both locks are in one process, so the refusal must work between objects as well. A classic
    // POSIX record lock belongs to the process and would let the second one in.
    EXPECT_EQ(second.acquire(kGallery), Result::Busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire(kGallery), Result::Acquired);
}

TEST_F(InstanceLockTest, RefusedCopyLearnsTheHoldersProcessId) {
    InstanceLock first;
    ASSERT_EQ(first.acquire(kGallery), Result::Acquired);
    EXPECT_EQ(lockFileText(), std::to_string(testsupport::processId()) + "\n");
    InstanceLock second;
    ASSERT_EQ(second.acquire(kGallery), Result::Busy);
    EXPECT_EQ(second.holder(), static_cast<long>(testsupport::processId()));
    // Gone, the holder is named no more.
    first.release();
    EXPECT_EQ(lockFileText(), "");
}

TEST_F(InstanceLockTest, HolderThatWroteNothingIsUnknown) {
    InstanceLock first;
    ASSERT_EQ(first.acquire(kGallery), Result::Acquired);
    {
        // As between a holder's lock and its write.
        std::ofstream emptied(dir.file("gallery.lock"), std::ios::trunc);
    }
    InstanceLock second;
    ASSERT_EQ(second.acquire(kGallery), Result::Busy);
    // An empty file gives 0, for unknown, but the answer above is still Busy: the lock decides who
    // holds it, and the text just says who that is.
    EXPECT_EQ(second.holder(), 0);
}

TEST_F(InstanceLockTest, EndingTheHolderReleasesTheLock) {
    {
        // No release() here: leaving the block destroys the holder, and that alone must free the
        // lock.
        InstanceLock first;
        ASSERT_EQ(first.acquire(kGallery), Result::Acquired);
    }
    InstanceLock second;
    EXPECT_EQ(second.acquire(kGallery), Result::Acquired);
}

TEST_F(InstanceLockTest, AcquiringTwiceKeepsTheLock) {
    InstanceLock lock;
    ASSERT_EQ(lock.acquire(kGallery), Result::Acquired);
    // A holder that asks again is told Acquired, not Busy through its own lock, and the lock is
    // not dropped on the way.
    EXPECT_EQ(lock.acquire(kGallery), Result::Acquired);
    InstanceLock other;
    EXPECT_EQ(other.acquire(kGallery), Result::Busy);
}

struct UnusableCase {
    const char* name;
    const char* lock;  // in the test's folder
    const char* problem;  // the system's words, where they are known
};
void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

class InstanceLockUnusable : public InstanceLockTest, public ::testing::WithParamInterface<UnusableCase> {};

// Said with the system's reason: the user can mend it.
TEST_P(InstanceLockUnusable, IsUnavailableAndSaysWhy) {
    std::filesystem::create_directory(dir.file("folder.lock"));
    // Set over the fixture's own value of the same variable, and kept in a named object so that it
    // lasts until the checks are done.
    sdltest::ScopedEnv broken{"TX_INSTANCE_LOCK", dir.file(GetParam().lock).c_str()};
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(kGallery), Result::Unavailable);
    EXPECT_FALSE(lock.held());
#if defined(_WIN32)
    EXPECT_FALSE(lock.problem().empty());
#else
    EXPECT_EQ(lock.problem(), GetParam().problem);
#endif
}

INSTANTIATE_TEST_SUITE_P(Locks, InstanceLockUnusable,
                         ::testing::Values(UnusableCase{"InAMissingFolder", "missing-dir/x.lock",
                                                        "No such file or directory"},
                                           UnusableCase{"AFolder", "folder.lock", "Is a directory"}),
                         casename::byName);

#if !defined(_WIN32)
// A link planted in a shared /tmp; the Windows temporary folder is the user's own.
TEST_F(InstanceLockTest, LinkInPlaceOfTheLockFileIsNotFollowed) {
    // The link's target does not exist. Opening through the link with leave to create would make
    // it, which is what the last check looks for.
    ASSERT_EQ(symlink(dir.file("elsewhere").c_str(), dir.file("gallery.lock").c_str()), 0);
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(kGallery), Result::Unavailable);
    EXPECT_FALSE(std::ifstream(dir.file("elsewhere")).good());
}
#endif

// --- Which programs share a lock -------------------------------------------------

TEST(InstanceLockKey, OneInstalledProgramOfOneUserHasOneKey) {
    const std::string key = InstanceLock::lockKey(kGallery, "1000");
    EXPECT_EQ(InstanceLock::lockKey(kGallery, "1000"), key);
    EXPECT_EQ(key.rfind("tx-gallery-", 0), 0u) << key;
    EXPECT_EQ(key.size(), std::string("tx-gallery-").size() + 16) << key;
}

struct KeyCase {
    const char* name;
    const char* path;
    const char* user;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class InstanceLockKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(InstanceLockKeys, DifferFromTheGallerysKey) {
    const std::string key = InstanceLock::lockKey(GetParam().path, GetParam().user);
    EXPECT_NE(key, InstanceLock::lockKey(kGallery, "1000"));
    // The key becomes a file name, so separators, spaces and bytes above 127 must not get into it.
    // The cast is needed because isalnum is undefined for negative values, which such bytes can be
    // in a char.
    for (const char c : key)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') << key;
}

// AnotherFolder and AnotherUser keep the program name "gallery", so the rest of the key has to
// tell them apart. In UserAndPathShifted, "100" and "0/opt/tx/bin/gallery" run together give the
// same "1000/opt/tx/bin/gallery" as the gallery's own user and path.
INSTANTIATE_TEST_SUITE_P(Others, InstanceLockKeys,
                         ::testing::Values(KeyCase{"AnotherFolder", "/home/me/tx/build/bin/gallery", "1000"},
                                           KeyCase{"OneLetterApart", "/opt/tx/bin/gallerz", "1000"},
                                           KeyCase{"AnotherUser", "/opt/tx/bin/gallery", "1001"},
                                           // The separator keeps user and path apart.
                                           KeyCase{"UserAndPathShifted", "0/opt/tx/bin/gallery", "100"},
                                           KeyCase{"OddCharacters", "/opt/tx/bin/gal lery \xe6\x97\xa5", "1000"},
                                           KeyCase{"WindowsPath", "C:\\Games\\tx\\gallery.exe", "1000"}),
                         casename::byName);

TEST(InstanceLockKey, LongOrEmptyNamesStillMakeAKey) {
    const std::string key = InstanceLock::lockKey("/opt/" + std::string(300, 'x'), "0");
    // "tx-" is 3, the program name at most 32, the dash 1 and the ending 16, so 300 letters still
    // give no more than 52. A path that ends in a slash has no program name, and "program" stands
    // in.
    EXPECT_LE(key.size(), 3u + 32u + 1u + 16u);
    EXPECT_EQ(InstanceLock::lockKey("/opt/tx/", "0").rfind("tx-program-", 0), 0u);
}

#if !defined(_WIN32)
// Without a runtime folder that is there, the temporary folder: a session
// that ended, or a mistyped setting, still leaves one copy per program.
TEST(InstanceLockPath, DefaultIsTheKeyInTheRuntimeFolderOrElseTheTemporaryFolder) {
    sdltest::TempDir runtime, temporary;
    sdltest::ScopedEnv noOverride{"TX_INSTANCE_LOCK", nullptr};
    const std::string file = InstanceLock::lockKey(kGallery, std::to_string(getuid())) + ".lock";
    {
        sdltest::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path()};
        EXPECT_EQ(InstanceLock::lockPath(kGallery), runtime.path() + "/" + file);
    }
    // From here the fallbacks are taken in turn: a runtime folder that is set but not there gives
    // way to TMPDIR, and without TMPDIR to /tmp. Last, an unset runtime folder must end the same
    // way.
    sdltest::ScopedEnv missing{"XDG_RUNTIME_DIR", "/nonexistent"};
    {
        sdltest::ScopedEnv temporaryDir{"TMPDIR", temporary.path()};
        EXPECT_EQ(InstanceLock::lockPath(kGallery), temporary.path() + "/" + file);
    }
    sdltest::ScopedEnv noTemporary{"TMPDIR", nullptr};
    EXPECT_EQ(InstanceLock::lockPath(kGallery), "/tmp/" + file);
    sdltest::ScopedEnv noRuntime{"XDG_RUNTIME_DIR", nullptr};
    EXPECT_EQ(InstanceLock::lockPath(kGallery), "/tmp/" + file);
}
#else
TEST(InstanceLockPath, DefaultIsTheKeyOfTheUserInTheTemporaryFolder) {
    sdltest::TempDir temp;
    sdltest::ScopedEnv noOverride{"TX_INSTANCE_LOCK", nullptr};
    sdltest::ScopedEnv tempDir{"TMP", temp.path().c_str()};
    const char* user = std::getenv("USERNAME");
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(InstanceLock::currentUser(), user);
    const std::string path = InstanceLock::lockPath(kGallery);
    const std::string name = InstanceLock::lockKey(kGallery, user) + ".lock";
    ASSERT_GT(path.size(), name.size());
    EXPECT_EQ(path.substr(path.size() - name.size()), name);
    // Compared as places on disk, not as text, because Windows can spell one folder in several
    // ways.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(path).parent_path(), temp.fsPath())) << path;
}
#endif

TEST(InstanceLockPath, OverrideWins) {
    sdltest::ScopedEnv path{"TX_INSTANCE_LOCK", "/tmp/elsewhere.lock"};
    EXPECT_EQ(InstanceLock::lockPath(kGallery), "/tmp/elsewhere.lock");
}

TEST(InstanceLockPath, BuildsInTwoFoldersDoNotBlockEachOther) {
    sdltest::TempDir runtime;
    sdltest::ScopedEnv noOverride{"TX_INSTANCE_LOCK", nullptr};
    sdltest::ScopedEnv runtimeDir{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    sdltest::ScopedEnv tempDir{"TMP", runtime.path().c_str()};  // where Windows keeps it
    InstanceLock one, other, again;
    ASSERT_EQ(one.acquire("/home/me/a/build/bin/gallery"), Result::Acquired);
    EXPECT_EQ(other.acquire("/home/me/b/build/bin/gallery"), Result::Acquired);
    // The program path of the first lock again, so the two Acquired above come from the differing
    // folders and not from a lock that refuses nobody.
    EXPECT_EQ(again.acquire("/home/me/a/build/bin/gallery"), Result::Busy);
}

// --- The path a lock is named after ----------------------------------------------

std::string utf8(const std::filesystem::path& path) {
    // u8string gives UTF-8 on every platform, while string() on Windows would use the code page.
    // Its char8_t elements are copied one by one because the two string types do not convert.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TEST(InstanceLockResolve, OtherSpellingsOfOnePathResolveAlike) {
    const std::string selfText = testsupport::selfPath();
    const std::filesystem::path self(std::u8string(selfText.begin(), selfText.end()));
    const std::string direct = InstanceLock::resolve(selfText);
    const std::filesystem::path dir = self.parent_path();
    // For a program /x/bin/t this is /x/bin/./../bin/t, the same file by a longer way. The test's
    // own program is used because it is sure to exist.
    const std::string detour = utf8(dir / "." / ".." / dir.filename() / self.filename());
    EXPECT_EQ(InstanceLock::resolve(detour), direct) << detour;
#if defined(_WIN32)
    std::string upper = selfText;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(InstanceLock::resolve(upper), direct) << upper;
#endif
    // Nothing need exist under this name, yet it must not resolve to the program beside it.
    EXPECT_NE(InstanceLock::resolve(utf8(dir / "another-build")), direct);
}

}  // namespace
