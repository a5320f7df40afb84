/*
 * Hands each argument to programText, stopping at argc or at the first null pointer.
 */
#include "platform/host/CommandLine.h"

#include "platform/host/SjisText.h"

namespace platform {

std::vector<std::string> commandLine(int argc, const char* const* argv) {
    std::vector<std::string> out;
    for (int i = 0; argv && i < argc && argv[i]; ++i) out.push_back(programText(argv[i]));
    return out;
}

}  // namespace platform
