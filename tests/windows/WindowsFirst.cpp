// <windows.h> first, then the engine: both GetActiveWindow and MessageBoxA,
// Windows' and the platform's, are there to call.
#include <windows.h>

#include <tx/engine.h>

HWND windowsFirstSystemWindow() { return ::GetActiveWindow(); }
platform::WindowHandle windowsFirstEngineWindow() { return tx::GetActiveWindow(); }

int main() {
    // Nothing to run: that it compiles and links is the check.
    return 0;
}
