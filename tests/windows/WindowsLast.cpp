// The engine first, then <windows.h>.
#include <tx/engine.h>

#include <windows.h>

HWND windowsLastSystemWindow() { return ::GetActiveWindow(); }
int windowsLastEngineBox() { return tx::MessageBoxA(tx::mainWindow, "text", "caption", 0); }
