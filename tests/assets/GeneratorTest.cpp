// The generator as the build runs it: same bytes on every run, and honest
// failures when it cannot do its job.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

int run(const std::string& args) {
    const std::string cmd = std::string("'") + TX_ASSET_TOOL + "' " + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> contents(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".stamp") continue;
        std::ifstream f(entry.path(), std::ios::binary);
        out[fs::relative(entry.path(), root).string()] =
            std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return out;
}

class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tx_assets_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Generator, AnotherRunWritesTheSameFilesByteForByte) {
    ASSERT_EQ(run("'" + (dir_ / "again").string() + "'"), 0);
    const auto built = contents(TX_ASSET_DATA_DIR);
    const auto again = contents(dir_ / "again");
    ASSERT_EQ(again.size(), built.size());
    EXPECT_EQ(again.size(), 42u);  // 38 images, 2 sounds, the music, the demo script
    for (const auto& [name, bytes] : built) {
        const auto it = again.find(name);
        ASSERT_NE(it, again.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name << " differs between runs";
    }
}

TEST_F(Generator, WithoutOutputDirectoryPrintsUsageAndFails) {
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("a b"), 2);
}

TEST_F(Generator, UnwritableOutputFailsInsteadOfReportingSuccess) {
    const fs::path blocker = dir_ / "file";
    std::ofstream(blocker) << "not a directory";
    EXPECT_NE(run("'" + (blocker / "data").string() + "'"), 0);
    // Output directories that exist but cannot take the files.
    const fs::path data = dir_ / "data";
    fs::create_directories(data / "snd");
    std::ofstream(data / "img") << "in the way";
    EXPECT_NE(run("'" + data.string() + "'"), 0);
}

}  // namespace
