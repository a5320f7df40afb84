#pragma once
// The title and picture-gallery program, as a game on the engine.

#include "app/GameSetup.h"

namespace tx {

// The title scene first; the engine's defaults for everything else.
GameSetup gallerySetup();

}  // namespace tx
