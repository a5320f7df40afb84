// A game that calls the platform unqualified, as the guide allows with one
// line; Windows' own names then take their "::".
#include <windows.h>

#include <tx/engine.h>

using namespace tx;

int usingTxLoads() { return LoadGraph("data\\img\\ball.png") + PlaySoundMem(-1, DX_PLAYTYPE_BACK); }
HWND usingTxSystemWindow() { return ::GetActiveWindow(); }
int usingTxSystemBox() { return ::MessageBoxA(nullptr, "text", "caption", MB_OK); }
