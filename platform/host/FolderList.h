#pragma once
// The files of one folder, for hints to a person: a file named in other
// letter case than it has, say.

#include <string>
#include <vector>

namespace platform {

// The names (UTF-8, without the folder) of the regular files in the folder,
// links to them included, in no order; empty when it cannot be read.
std::vector<std::string> regularFilesIn(const std::string& hostPath);

}  // namespace platform
