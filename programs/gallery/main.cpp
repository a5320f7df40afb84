// The gallery: the engine's entry on the SDL2 backend, the title scene first.

#include "Gallery.h"
#include "app/Run.h"

int main(int argc, char** argv) { return tx::run(argc, argv, tx::gallerySetup()); }
