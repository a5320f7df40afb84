#pragma once
// A fresh folder of its own for one test, removed with everything in it.

#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
public:
    // Made inside `parent`, the system's temporary folder by default.
    explicit TempDir(const std::string& prefix = "tx-test",
                     const std::filesystem::path& parent = std::filesystem::temp_directory_path());
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // UTF-8, '/'-separated below the folder; empty when none could be made.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::filesystem::path& fsPath() const { return fsPath_; }

private:
    std::filesystem::path fsPath_;
    std::string path_;
};

}  // namespace testsupport
