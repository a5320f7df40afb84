/*
 * Takes the arguments from the wide command line Windows keeps, because argv in the ANSI code page
 * may have lost characters, and uses them only when their count equals argc. Otherwise each argv
 * entry is converted from that code page, or kept byte for byte where the conversion fails.
 */
#include "platform/host/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/host/SjisText.h"
#include "platform/host/win/WideText.h"

namespace platform {

namespace {

std::vector<std::wstring> wideArguments() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments) return {};
    std::vector<std::wstring> out(arguments, arguments + count);
    // The array and its strings are one block, so this frees both.
    LocalFree(arguments);
    return out;
}

}  // namespace

std::vector<std::string> commandLine(int argc, const char* const* argv) {
    std::vector<std::string> out;
    const std::vector<std::wstring> wide = wideArguments();
    // Arguments made up by a caller are taken as given, in the ANSI code page.
    if (argv && static_cast<int>(wide.size()) == argc) {
        for (const std::wstring& argument : wide) out.push_back(programText(win::narrow(argument)));
        return out;
    }
    std::wstring converted;
    for (int i = 0; argv && i < argc && argv[i]; ++i)
        out.push_back(win::fromCodePage(argv[i], CP_ACP, converted) ? programText(win::narrow(converted))
                                                                    : std::string(argv[i]));
    return out;
}

}  // namespace platform
