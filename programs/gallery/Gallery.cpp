/*
 * Builds the engine setup, whose factory makes a new title scene when called.
 */
#include "Gallery.h"

#include <memory>

#include "SceneTitle.h"

namespace tx {

GameSetup gallerySetup() {
    GameSetup setup;
    setup.version = TX_PROGRAM_VERSION;
    setup.firstScene = [](const Options&) { return std::make_unique<SceneTitle>(); };
    return setup;
}

}  // namespace tx
