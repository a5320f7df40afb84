/*
 * Builds a user's data folder path from the APPDATA variable, in UTF-8: "a/b" becomes "...\a\b\".
 * Without the variable the result is empty, never a relative path.
 */
#include "platform/host/UserFolder.h"

#include <cstdlib>

#include "platform/host/win/WideText.h"

namespace platform {

std::string userDataFolder(const std::string& name) {
    const wchar_t* roaming = _wgetenv(L"APPDATA");
    if (!roaming || !*roaming) return {};
    std::string base = win::narrow(roaming);
    while (!base.empty() && (base.back() == '\\' || base.back() == '/')) base.pop_back();
    std::string below = name;
    for (char& c : below)
        if (c == '/') c = '\\';
    return base + "\\" + below + "\\";
}

}  // namespace platform
