#pragma once
// Where the running program lies, as the host knows it.

#include <string>

namespace platform {

// The program's path as the engine takes paths, in its own encoding
// (SjisText.h), a folder with its trailing separator where the host knows
// only that; empty when unknown.
std::string executablePath();

// The same path in UTF-8, as the host's own file calls take it.
std::string executableFile();

}  // namespace platform
