// The generator as the build runs it: same bytes on every run, and honest
// failures when it cannot do its job.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace fs = std::filesystem;

namespace {

int run(std::vector<std::string> args) {
    args.insert(args.begin(), TX_ASSET_TOOL);
    return testsupport::runProcess(args, testsupport::Output::Discarded);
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
        dir_ = fs::temp_directory_path() / ("tx_assets_test_" + std::to_string(testsupport::processId()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(Generator, AnotherRunWritesTheSameFilesByteForByte) {
    ASSERT_EQ(run({(dir_ / "again").string()}), 0);
#if TX_ASSET_DATA_FROM_THIS_TOOL
    const fs::path first = TX_ASSET_DATA_DIR;
#else
    // The build's data set comes from another system's generator, with its
    // own maths library and PNG encoder: compare two runs of this one.
    const fs::path first = dir_ / "first";
    ASSERT_EQ(run({first.string()}), 0);
#endif
    const auto built = contents(first);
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
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({"a", "b"}), 2);
}

TEST_F(Generator, UnwritableOutputFailsInsteadOfReportingSuccess) {
    const fs::path blocker = dir_ / "file";
    std::ofstream(blocker) << "not a directory";
    EXPECT_NE(run({(blocker / "data").string()}), 0);
    // Output directories that exist but cannot take the files.
    const fs::path data = dir_ / "data";
    fs::create_directories(data / "snd");
    std::ofstream(data / "img") << "in the way";
    EXPECT_NE(run({data.string()}), 0);
}

// A program's icon for the packages: one square PNG per size, named by it.
TEST_F(Generator, AnIconIsWrittenAsOneSquarePictureForEachSize) {
    for (const char* icon : {"gallery", "stars"}) {
        SCOPED_TRACE(icon);
        const fs::path out = dir_ / icon;
        ASSERT_EQ(run({"--icon", icon, out.string()}), 0);
        const auto files = contents(out);
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files) {
            names.push_back(name);
            // The PNG header's width and height, big-endian, after the signature.
            ASSERT_GT(bytes.size(), 24u) << name;
            EXPECT_EQ(bytes.substr(1, 3), "PNG") << name;
            const auto word = [&](std::size_t at) {
                std::uint32_t v = 0;
                for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
                return v;
            };
            const std::string size = std::to_string(word(16));
            EXPECT_EQ(word(16), word(20)) << name << " is not square";
            EXPECT_EQ(name, "icon-" + size + ".png");
        }
        EXPECT_EQ(names, (std::vector<std::string>{"icon-128.png", "icon-16.png", "icon-24.png", "icon-256.png",
                                                   "icon-32.png", "icon-48.png", "icon-64.png"}));
    }
    EXPECT_EQ(run({"--icon", "nonesuch", (dir_ / "none").string()}), 2);
    EXPECT_EQ(run({"--icon", (dir_ / "none").string()}), 2);
    EXPECT_FALSE(fs::exists(dir_ / "none"));
}

}  // namespace
