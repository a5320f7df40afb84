#pragma once
// A game's whole main on the SDL2 backend.

#include "app/GameSetup.h"

namespace tx {

// Installs the SDL2 backend, hands the command line and the setup to entry
// (app/Main.h) and removes the backend again; entry's exit status.
int run(int argc, char** argv, const GameSetup& setup);

}  // namespace tx
