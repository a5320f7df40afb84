#pragma once
// The folder the system gives a user for the programs' own data.

#include <string>

namespace platform {

// The folder `name` (separators '\' or '/') below the user's data folder, in
// UTF-8 with the host's separators and one at the end; empty where the user
// has none.
std::string userDataFolder(const std::string& name);

}  // namespace platform
