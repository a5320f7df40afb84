/*
 * Checks how platform::userDataFolder builds a per-user folder from environment variables and a
 * relative name. Each test sets or unsets the variables through ScopedEnv objects that live across
 * the calls, then compares the result with the expected path. The Windows build tests APPDATA,
 * other builds XDG_DATA_HOME and HOME.
 */
#include "platform/host/UserFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Environment.h"

namespace {

using testsupport::ScopedEnv;

struct Setting {
    const char* what;
    const char* dataHome;  // null: unset
    // The Windows test puts this value in APPDATA instead of HOME; null means unset in both.
    const char* home;
    // Ends in a separator; empty when no folder can be named.
    std::string folder;
};

#if defined(_WIN32)
// %APPDATA%, the user's roaming folder, with Windows' separators.
TEST(UserFolder, IsTheNameBelowTheRoamingApplicationData) {
    const std::vector<Setting> settings = {
        {"set", nullptr, "C:\\Users\\ann\\AppData\\Roaming", "C:\\Users\\ann\\AppData\\Roaming\\tx\\replay\\"},
        {"with a separator at its end", nullptr, "C:\\Users\\ann\\AppData\\Roaming\\",
         "C:\\Users\\ann\\AppData\\Roaming\\tx\\replay\\"},
        {"unset", nullptr, nullptr, ""},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.what);
        const ScopedEnv appData("APPDATA", s.home);
        EXPECT_EQ(platform::userDataFolder("tx/replay"), s.folder);
        EXPECT_EQ(platform::userDataFolder("tx\\replay"), s.folder);
    }
}
#else
// The base directory rules: $XDG_DATA_HOME when it is an absolute path,
// else ~/.local/share.
TEST(UserFolder, IsTheNameBelowTheXdgDataHomeOrTheHomesLocalShare) {
    // The rows also show that a slash already at the end, of either variable, is not doubled.
    const std::vector<Setting> settings = {
        {"data home set", "/srv/ann/data", "/home/ann", "/srv/ann/data/tx/replay/"},
        {"data home with a slash at its end", "/srv/ann/data/", "/home/ann", "/srv/ann/data/tx/replay/"},
        {"data home relative, so ignored", "data", "/home/ann", "/home/ann/.local/share/tx/replay/"},
        {"data home empty", "", "/home/ann/", "/home/ann/.local/share/tx/replay/"},
        {"data home unset", nullptr, "/home/ann", "/home/ann/.local/share/tx/replay/"},
    };
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.what);
        const ScopedEnv dataHome("XDG_DATA_HOME", s.dataHome);
        const ScopedEnv home("HOME", s.home);
        // Either separator in the name must give the same folder.
        EXPECT_EQ(platform::userDataFolder("tx\\replay"), s.folder);
        EXPECT_EQ(platform::userDataFolder("tx/replay"), s.folder);
    }
}

// Without HOME the password database names the home folder.
TEST(UserFolder, WithoutHomeTheUsersEntryNamesIt) {
    const ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
    const ScopedEnv home("HOME", nullptr);
    const std::string folder = platform::userDataFolder("tx");
    // Must stop the test here, since front() on an empty string is undefined.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    // 17 is the length of "/.local/share/tx/". A shorter folder would wrap the subtraction and
    // make substr throw, which GoogleTest reports as a failure.
    EXPECT_EQ(folder.substr(folder.size() - 17), "/.local/share/tx/") << folder;
}
#endif

}  // namespace
