/*
 * Assigns each process-wide piece its starting value, pools first, so a second program run in the
 * same process does not inherit what the first one left.
 */
#include "app/EngineState.h"

#include "app/Game.h"
#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Utils.h"

namespace tx {

void resetEngineState() {
    // Objects first: what they hold refers into what follows.
    objPool = Pool<Obj>();
    buttonPool = Pool<Clickable>();
    tileCache.clear();
    loopState = {};

    destroyGlobals();
    baseDir.clear();
    dataDirectory = "data";
    mainWindow = nullptr;
    speedFactor = 1;
    // Size, encoding and data folder match the defaults in GameSetup.
    screenWidth = 800;
    screenHeight = 600;
    textEncoding = TextEncoding::ShiftJis;
    resetRandomUnit();
    resetRandomInt();

    setDiagnostics(true);
    resetDrawQueue();
}

}  // namespace tx
