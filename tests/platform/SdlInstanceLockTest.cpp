#include "platform/sdl/SdlInstanceLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/platform/SdlTestSupport.h"

using platform::SdlInstanceLock;
using Result = platform::SdlInstanceLock::Result;

namespace {

class SdlInstanceLockTest : public ::testing::Test {
protected:
    sdltest::TempDir dir;
    sdltest::ScopedEnv lockPath{"TX_INSTANCE_LOCK", dir.file("gallery.lock").c_str()};
};

TEST_F(SdlInstanceLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    SdlInstanceLock first;
    SdlInstanceLock second;
    ASSERT_EQ(first.acquire("gallery"), Result::Acquired);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(second.acquire("gallery"), Result::Busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(second.acquire("gallery"), Result::Acquired);
}

TEST_F(SdlInstanceLockTest, EndingTheHolderReleasesTheLock) {
    {
        SdlInstanceLock first;
        ASSERT_EQ(first.acquire("gallery"), Result::Acquired);
    }
    SdlInstanceLock second;
    EXPECT_EQ(second.acquire("gallery"), Result::Acquired);
}

TEST_F(SdlInstanceLockTest, AcquiringTwiceKeepsTheLock) {
    SdlInstanceLock lock;
    ASSERT_EQ(lock.acquire("gallery"), Result::Acquired);
    EXPECT_EQ(lock.acquire("gallery"), Result::Acquired);
    SdlInstanceLock other;
    EXPECT_EQ(other.acquire("gallery"), Result::Busy);
}

TEST_F(SdlInstanceLockTest, UnusableLockFileIsReportedAsUnavailable) {
    sdltest::ScopedEnv broken{"TX_INSTANCE_LOCK", dir.file("missing-dir/x.lock").c_str()};
    SdlInstanceLock lock;
    EXPECT_EQ(lock.acquire("gallery"), Result::Unavailable);
    EXPECT_FALSE(lock.held());
}

TEST(SdlInstanceLockPath, DefaultNamesProgramAndUserInTheRuntimeDirectory) {
    sdltest::ScopedEnv noOverride{"TX_INSTANCE_LOCK", nullptr};
    {
        sdltest::ScopedEnv runtime{"XDG_RUNTIME_DIR", "/run/user/4242"};
        EXPECT_EQ(SdlInstanceLock::lockPath("gallery"),
                  "/run/user/4242/tx-gallery-" + std::to_string(getuid()) + ".lock");
    }
    sdltest::ScopedEnv noRuntime{"XDG_RUNTIME_DIR", nullptr};
    EXPECT_EQ(SdlInstanceLock::lockPath("a/b"), "/tmp/tx-a_b-" + std::to_string(getuid()) + ".lock");
}

TEST(SdlInstanceLockPath, OverrideWins) {
    sdltest::ScopedEnv path{"TX_INSTANCE_LOCK", "/tmp/elsewhere.lock"};
    EXPECT_EQ(SdlInstanceLock::lockPath("gallery"), "/tmp/elsewhere.lock");
}

}  // namespace
