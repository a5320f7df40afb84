/*
 * Claims a randomly numbered folder by creating it and deletes it with the object.
 */
#include "tests/support/TempDir.h"

#include <random>
#include <system_error>

namespace testsupport {

TempDir::TempDir(const std::string& prefix, const std::filesystem::path& parent) {
    std::random_device entropy;
    std::mt19937_64 random(entropy());
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    // A name already taken makes create_directory return false, so another number is tried; after
    // 100 failures both paths stay empty.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate = parent / (prefix + "." + std::to_string(random() % 1000000000));
        // Made here and now, so no other test has it.
        if (std::filesystem::create_directory(candidate, error)) {
            fsPath_ = candidate;
            const std::u8string utf8 = candidate.generic_u8string();
            path_.assign(utf8.begin(), utf8.end());
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Errors are swallowed, as a destructor must not throw.
    if (!fsPath_.empty()) std::filesystem::remove_all(fsPath_, ignored);
}

}  // namespace testsupport
