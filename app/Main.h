#pragma once
// The program's entry: start-up, the game, shutdown, and the one place where
// failures reach the user.

#include <string>
#include <string_view>

#include "app/GameSetup.h"

namespace tx {

// 0 after a normal end, 1 once a failure has been reported. The command line
// is read first (app/Options.h): --help and --version answer with 0, a misuse
// with 2, and neither starts the platform; nor does --check, which answers
// with the status the setup's check gives. A setup without a first scene is
// a failure, reported before the platform starts.
int entry(int argc, char** argv, const GameSetup& setup);
// Configures and starts the platform and fills the pools; raises on failure.
void initPlatform(const GameSetup& setup);
// With the default setup. Out of line: a `= {}` argument here, inlined at
// -O3, makes GCC 12 warn that the setup's strings are used uninitialised.
void initPlatform();
// Releases the sprites, empties the cache and ends the platform. False when
// a failure on the way had to be reported.
bool shutdown();
// The directory part of a program path, without its last separator; a drive
// prefix keeps its colon. Empty when the path has none.
std::string directoryOf(std::string_view path);

}  // namespace tx
