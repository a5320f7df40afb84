// The program: the engine's entry on the SDL2 backend.

#include "app/Run.h"

int main(int argc, char** argv) { return tx::run(argc, argv); }
