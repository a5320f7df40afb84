#pragma once
// The program's entry: start-up, the game, shutdown, and the one place where
// failures reach the user.

#include <string>
#include <string_view>

namespace tx {

// Always 0, also after a reported failure.
int entry(int argc, char** argv);
// Configures and starts the platform and fills the pools; raises on failure.
void initPlatform();
// Releases the sprites, empties the cache and ends the platform.
void shutdown();
// The directory part of a program path, without its last separator; a drive
// prefix keeps its colon. Empty when the path has none.
std::string directoryOf(std::string_view path);

}  // namespace tx
